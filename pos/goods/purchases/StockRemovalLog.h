#pragma once

#include <QString>

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// Appends the removal log row (Tbl_app_KArdexComprascanceladasInv, "Cancelación")
// of `cantidad` of product `codigo` taken out of stock for purchase `compra`,
// with the product's total stock after it (main store plus warehouses). Runs
// in the caller's transaction.
void logStockRemoval(core::AppContext& ctx, qint64 codigo, const QString& nombre, double cantidad, qint64 compra);

}  // namespace morva::goods
