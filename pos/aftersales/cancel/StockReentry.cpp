#include "pos/aftersales/cancel/StockReentry.h"

#include <QSqlQuery>

#include "schema/Database.h"

namespace morva::aftersales {

double totalStock(db::Database& db, qint64 producto) {
    return db
        .scalar(QStringLiteral("SELECT COALESCE((SELECT Existencia FROM tbl_app_productos WHERE Id = :id), 0) + "
                               "COALESCE((SELECT SUM(Existencia) FROM tbl_app_existencias WHERE Producto = :id), 0)"),
                {{QStringLiteral("id"), producto}})
        .toDouble();
}

StockReentry::StockReentry(db::Database& db, QString table, QString tipo, int usuario, QString fecha,
                           bool descontarPendiente)
    : db_(db),
      stock_(db, core::StockRows::AsSold, {.activeOnly = true, .kitFromWarehouse = true, .round4 = true}),
      table_(std::move(table)),
      tipo_(std::move(tipo)),
      usuario_(usuario),
      fecha_(std::move(fecha)),
      descontarPendiente_(descontarPendiente) {}

GivenBack StockReentry::giveBack(const LineBack& line, int almacen) {
    double cantidad = line.Cantidad - (descontarPendiente_ ? line.PendientesEntrega : 0);
    if (line.Precio < 0) cantidad = -cantidad;
    if (cantidad == 0) return {};
    const core::StockChangeResult changed = stock_.ModExistencias(line.Codigo, almacen, cantidad);
    return {changed.moved, changed.kit, cantidad};
}

qint64 StockReentry::logRow(const LineBack& line, double moved, qint64 saldo, const QVariant& subtotal) {
    const QVariant nombre = db_.scalar(QStringLiteral("SELECT Nombre FROM tbl_app_productos WHERE Id = :id"),
                                       {{QStringLiteral("id"), line.Codigo}});
    QVariantMap row{{QStringLiteral("Codigo"), line.Codigo},
                    {QStringLiteral("Nombre"), nombre.isNull() ? line.Nombre : nombre.toString()},
                    {QStringLiteral("Cantidad"), moved},
                    {QStringLiteral("Fecha"), fecha_},
                    {QStringLiteral("Tipo"), tipo_},
                    {QStringLiteral("Usuario"), usuario_},
                    {QStringLiteral("ExAct"), totalStock(db_, line.Codigo)},
                    {QStringLiteral("Saldo"), saldo},
                    {QStringLiteral("Corte"), false}};
    if (subtotal.isValid()) row.insert(QStringLiteral("Subtotal"), subtotal);
    return db_.insertReturningId(table_, row);
}

}  // namespace morva::aftersales
