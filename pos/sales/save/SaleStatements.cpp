/*
 * Sets up the statements that saves on one connection reuse, fixing their SQL and stock rules in
 * one place.
 */
#include "pos/sales/save/SaleStatements.h"

#include "pos/sales/save/SaleLineRow.h"
#include "schema/RowUpsert.h"

namespace morva::sales {

// In walletBalance a null Cantidad counts as 0, so adding to it does not yield null, and RETURNING
// hands back the new balance without a second query.
SaleStatements::SaleStatements(db::Database& db)
    : runningCash(db, db::addToRowStatement(db.dialect(), QStringLiteral("tbl_tmp_efectivoacumulado"),
                                            {QStringLiteral("Usuario")}, {QStringLiteral("CantidadAcumulada")})),
      products(db),
      stock(db, domain::StockRows::AsSold, {.activeOnly = true, .kitFromWarehouse = true, .round4 = true}),
      walletBalance(db, QStringLiteral("UPDATE tbl_app_Monedero SET Cantidad = COALESCE(Cantidad, 0) + :cantidad "
                                       "WHERE Id = :id RETURNING Cantidad")),
      notes(db, QStringLiteral("Notas")),
      walletMovements(db, QStringLiteral("tbl_app_KardexMonedero"), kWalletMovementColumns),
      webQueue(db) {}

}  // namespace morva::sales
