#pragma once

#include <QString>

namespace morva::db {
class Database;
}

namespace morva::aftersales {

// What a sale line gives back of the points it earned.
struct WalletRefund {
    qint64 MonederoId = 0;
    double puntos = 0;  // taken off the wallet
    qint64 nota = 0;
    double cantidadProducto = 0;  // the line's quantity
    QString producto;             // the line's name
    double precioProducto = 0;
};

// Takes the points off the wallet and writes its "Cancelación" movement with
// the balance after it; false when the wallet is gone (nothing written).
bool takeOffWallet(db::Database& db, const WalletRefund& refund);

}  // namespace morva::aftersales
