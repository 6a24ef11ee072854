#include "pos/goods/StockPlace.h"

#include <QSqlQuery>

#include "pos/core/AppContext.h"

namespace morva::goods {
namespace {

double first(QSqlQuery& q) {
    const double value = q.next() ? q.value(0).toDouble() : 0;
    q.finish();
    return value;
}

}  // namespace

StockLedger::StockLedger(db::Database& db)
    : db_(db),
      change_(db, core::StockRows::OwnRow, {}),
      general_(std::make_unique<db::Database::Prepared>(
          db, QStringLiteral("select Existencia from tbl_app_productos where Id = :producto"))),
      warehouse_(std::make_unique<db::Database::Prepared>(
          db, QStringLiteral("select COALESCE(SUM(Existencia), 0) from tbl_app_existencias "
                             "where Producto = :producto and Almacen = :almacen"))),
      total_(std::make_unique<db::Database::Prepared>(
          db, QStringLiteral(
                  "select COALESCE((select Existencia from tbl_app_productos where Id = :producto), 0) + "
                  "COALESCE((select SUM(Existencia) from tbl_app_existencias where Producto = :producto2), 0)"))) {}

StockLedger::~StockLedger() = default;

double StockLedger::stock(int producto, int almacen) {
    if (almacen <= 0) return first(general_->exec({{QStringLiteral("producto"), producto}}));
    return first(warehouse_->exec({{QStringLiteral("producto"), producto}, {QStringLiteral("almacen"), almacen}}));
}

double StockLedger::heldStock(int producto, int almacen) {
    const QString held = db_.dialect().forUpdate();
    QSqlQuery q = almacen <= 0
                      ? db_.exec(QStringLiteral("select Existencia from tbl_app_productos where Id = :producto") + held,
                                 {{QStringLiteral("producto"), producto}})
                      : db_.exec(QStringLiteral("select Existencia from tbl_app_existencias "
                                                "where Producto = :producto and Almacen = :almacen") +
                                     held,
                                 {{QStringLiteral("producto"), producto}, {QStringLiteral("almacen"), almacen}});
    return first(q);
}

double StockLedger::totalStock(int producto) {
    return first(total_->exec({{QStringLiteral("producto"), producto}, {QStringLiteral("producto2"), producto}}));
}

void StockLedger::add(int producto, int almacen, double cantidad) {
    db_.transaction([&] { change_.ModExistencias(producto, almacen, cantidad); });
}

StockPlace::StockPlace(core::AppContext& ctx, int producto, int almacen) : StockPlace(*ctx.cnn, producto, almacen) {}

}  // namespace morva::goods
