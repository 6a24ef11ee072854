#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::aftersales {

// A stored sale header as cancellations and returns read it.
struct StoredSale {
    QString Factura;  // "0" while not invoiced
    int Almacen = 0;
    bool Credito = false;
};

// A stored sale line with what cancellations and returns need.
struct StoredSaleLine {
    qint64 Id = 0;
    qint64 Codigo = 0;
    QString Nombre;
    double Cantidad = 0;
    double Precio = 0;
    double Monedero = 0;
    qint64 MonederoId = 0;
    qint64 Movimiento = 0;
    double PendientesEntrega = 0;
};

// Whether the rows read stay locked to the end of the caller's transaction,
// so that another till cannot change them between the check and the write.
enum class Lock { None, Held };

std::optional<StoredSale> storedSale(db::Database& db, qint64 venta, Lock lock = Lock::None);
QList<StoredSaleLine> storedSaleLines(db::Database& db, qint64 venta, Lock lock = Lock::None);

// A refusal found inside an operation's transaction: its message, nothing kept.
struct Refused {
    QString message;
};

}  // namespace morva::aftersales
