#pragma once

#include <QString>
#include <QVariant>

#include "pos/aftersales/layaways/LayawayService.h"

namespace morva::db {
class Database;
}

// What the layaway operations share inside their transactions.
namespace morva::aftersales::layaway_rows {

// A refusal found inside an operation's transaction: its message, nothing kept.
struct Refusal {
    QString text;
};

// The layaway header as an operation reads it, locked on the server until
// the operation ends so that two tills do not both change it.
struct Header {
    int Id = 0;
    double Total = 0;
    double Abonado = 0;
    double Cambio = 0;
    int Cliente = 0;
    QVariant Vendedor;
    int Factura = 0;
    int Almacen = 0;

    // What is still owed.
    double remainder() const { return Cambio < 0 ? -Cambio : 0.0; }
    // Paid off by a sale note and not owed again since.
    bool paidOff() const { return Factura != 0 && Cambio >= 0; }
};

// Throws Refusal when the layaway is gone.
Header readHeader(db::Database& db, int apartado);

// The payment column of a tender: cash, card, or the e-wallet in Cheque.
QString tenderColumn(LayawayTender::Kind kind);

// Lowers the wallet's balance by `amount`; Refusal when the card has no row
// or not enough on it.
void takeFromWallet(db::Database& db, const QString& code, double amount);

}  // namespace morva::aftersales::layaway_rows
