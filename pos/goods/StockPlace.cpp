/*
 * Reads and changes the stock of a product, either in one warehouse or, for a warehouse number of
 * zero or less, through products_. Warehouse reads query tbl_app_existencias here, while changes
 * go through change_ inside a transaction.
 */
#include "pos/goods/StockPlace.h"

#include <QSqlQuery>

#include "pos/core/AppContext.h"

namespace morva::goods {
namespace {

// Gives 0 when there is no row. finish() releases the result, so the prepared statement can be run
// again.
double first(QSqlQuery& q) {
    const double value = q.next() ? q.value(0).toDouble() : 0;
    q.finish();
    return value;
}

}  // namespace

// The warehouse sum is prepared once and rerun by stock() with new values.
StockLedger::StockLedger(db::Database& db)
    : db_(db),
      change_(db, domain::StockRows::OwnRow, {}),
      products_(db),
      warehouse_(std::make_unique<db::Database::Prepared>(
          db, QStringLiteral("select COALESCE(SUM(Existencia), 0) from tbl_app_existencias "
                             "where Producto = :producto and Almacen = :almacen"))) {}

StockLedger::~StockLedger() = default;

double StockLedger::stock(int producto, int almacen) {
    if (almacen <= 0) return products_.stock(producto);
    return first(warehouse_->exec({{QStringLiteral("producto"), producto}, {QStringLiteral("almacen"), almacen}}));
}

double StockLedger::heldStock(int producto, int almacen) {
    if (almacen <= 0) return products_.heldStock(producto);
    // Reads the row itself and not a sum, since databases such as PostgreSQL refuse a row lock on
    // an aggregate. The lock clause comes from the dialect.
    QSqlQuery q = db_.exec(QStringLiteral("select Existencia from tbl_app_existencias "
                                          "where Producto = :producto and Almacen = :almacen") +
                               db_.dialect().forUpdate(),
                           {{QStringLiteral("producto"), producto}, {QStringLiteral("almacen"), almacen}});
    return first(q);
}

double StockLedger::totalStock(int producto) { return products_.totalStock(producto); }

void StockLedger::add(int producto, int almacen, double cantidad) {
    db_.transaction([&] { change_.ModExistencias(producto, almacen, cantidad); });
}

// Only positive rows count, so quantities of 3 and -5 still give true. With none the sum is null,
// which converts to 0 and gives false.
bool warehouseHasStock(db::Database& db, qint64 almacen) {
    return db.scalar(QStringLiteral(
                         "select sum(Existencia) from tbl_app_existencias where Existencia > 0 and Almacen = :almacen"),
                     {{QStringLiteral("almacen"), almacen}})
               .toDouble() > 0;
}

StockPlace::StockPlace(core::AppContext& ctx, int producto, int almacen) : StockPlace(ctx.cnn(), producto, almacen) {}

}  // namespace morva::goods
