#pragma once

#include <QString>

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// Appends a Tbl_Hist_PreciosyCostos row: the new value of a price ("Precio 1"
// to "Precio 5") or of the cost ("Costo"), now, by the logged-in user.
void writePriceHistory(core::AppContext& ctx, qint64 producto, const QString& tipo, double valor,
                       const QString& modulo);

// Appends a tbl_app_kardexajustes row for a stock move of `cantidad` (signed)
// with the product's name, now, by the logged-in user; `exAct` is the
// product's total stock after the move.
void writeAdjustment(core::AppContext& ctx, qint64 producto, double cantidad, const QString& tipo, double exAct);

}  // namespace morva::goods
