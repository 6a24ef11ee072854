#pragma once

#include <QString>
#include <QVariant>

#include "pos/domain/StockChange.h"

namespace morva::aftersales {

// A sale line whose goods come back into stock.
struct LineBack {
    qint64 Codigo = 0;
    QString Nombre;                // the line's name, kept when the product is gone
    double Cantidad = 0;           // what comes back
    double Precio = 0;             // a negative price took the goods in: they go out again
    double PendientesEntrega = 0;  // undelivered part of what comes back
};

// What came back of one line.
struct GivenBack {
    bool moved = false;   // some stock changed
    bool kit = false;     // through the kit's components
    double cantidad = 0;  // signed, in the line's product
};

// Puts sale lines' goods back through the one stock change with the sale's
// rules, so that exactly what the sale moved comes back (warehouse row or
// general stock; kits through their components; services, lines without a
// product and an inactive product's general stock not at all), and writes
// their re-entry rows (`table`: the cancellation's or the return's). With
// ConfDescontarPendiente the undelivered goods never left, so only the
// delivered part comes back.
class StockReentry {
public:
    StockReentry(db::Database& db, QString table, QString tipo, int usuario, QString fecha, bool descontarPendiente);

    // Gives back `line` in `almacen` (general stock below 1).
    GivenBack giveBack(const LineBack& line, int almacen);
    // Appends the re-entry row of a move that happened; its Id. `subtotal`
    // only on the return's rows.
    qint64 logRow(const LineBack& line, double moved, qint64 saldo, const QVariant& subtotal = {});

private:
    db::Database& db_;
    domain::StockChange stock_;
    QString table_;
    QString tipo_;
    int usuario_;
    QString fecha_;
    bool descontarPendiente_;
};

}  // namespace morva::aftersales
