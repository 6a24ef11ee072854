/*
 * Writes one row to the log of stock taken out by a purchase cancellation, through the same
 * connection the cancellation uses, so the row is kept or undone with it.
 */
#include "pos/goods/purchases/StockRemovalLog.h"

#include "pos/core/AppContext.h"
#include "pos/domain/ProductRows.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods {

void logStockRemoval(core::AppContext& ctx, qint64 codigo, const QString& nombre, double cantidad, qint64 compra) {
    db::Database& db = ctx.cnn();
    // Read at the time of the call, so the caller must change the stock first: 10 in stock with 4
    // already removed logs 6.
    const double exAct = domain::ProductRows(db).totalStock(codigo);
    // Saldo holds the purchase's id here, not an amount.
    db.insert(QStringLiteral("Tbl_app_KArdexComprascanceladasInv"),
              {{QStringLiteral("Codigo"), codigo},
               {QStringLiteral("Nombre"), nombre.left(240)},
               {QStringLiteral("Cantidad"), cantidad},
               {QStringLiteral("Fecha"), db::sqlDateTime(ctx.clock().now())},
               {QStringLiteral("Tipo"), QStringLiteral("Cancelación")},
               {QStringLiteral("Usuario"), ctx.session().ConfUsuario()},
               {QStringLiteral("ExAct"), exAct},
               {QStringLiteral("Saldo"), compra},
               {QStringLiteral("Corte"), false}});
}

}  // namespace morva::goods
