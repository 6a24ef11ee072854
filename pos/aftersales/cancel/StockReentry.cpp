/*
 * Turns a sale line into a signed stock movement and records it. Callers run giveBack first and
 * call logRow with the quantity it reports, inside their own transaction; the table and type given
 * at construction tell cancellations from returns.
 */
#include "pos/aftersales/cancel/StockReentry.h"

#include <QSqlQuery>

#include "pos/domain/ProductRows.h"
#include "schema/Database.h"

namespace morva::aftersales {

StockReentry::StockReentry(db::Database& db, QString table, QString tipo, int usuario, QString fecha,
                           bool descontarPendiente)
    : db_(db),
      stock_(db, domain::StockRows::AsSold, {.activeOnly = true, .kitFromWarehouse = true, .round4 = true}),
      table_(std::move(table)),
      tipo_(std::move(tipo)),
      usuario_(usuario),
      fecha_(std::move(fecha)),
      descontarPendiente_(descontarPendiente) {}

GivenBack StockReentry::giveBack(const LineBack& line, int almacen) {
    double cantidad = line.Cantidad - (descontarPendiente_ ? line.PendientesEntrega : 0);
    if (line.Precio < 0) cantidad = -cantidad;
    // Nothing to move, as when all 4 units are undelivered and discounted; the default result has
    // moved false, so callers log no row.
    if (cantidad == 0) return {};
    const domain::StockChangeResult changed = stock_.ModExistencias(line.Codigo, almacen, cantidad);
    return {changed.moved, changed.kit, cantidad};
}

qint64 StockReentry::logRow(const LineBack& line, double moved, qint64 saldo, const QVariant& subtotal) {
    domain::ProductRows products(db_);
    // ExAct is read now, so with giveBack already done it shows the stock after the goods came
    // back.
    QVariantMap row{{QStringLiteral("Codigo"), line.Codigo},
                    {QStringLiteral("Nombre"), products.nameOr(line.Codigo, line.Nombre)},
                    {QStringLiteral("Cantidad"), moved},
                    {QStringLiteral("Fecha"), fecha_},
                    {QStringLiteral("Tipo"), tipo_},
                    {QStringLiteral("Usuario"), usuario_},
                    {QStringLiteral("ExAct"), products.totalStock(line.Codigo)},
                    {QStringLiteral("Saldo"), saldo},
                    {QStringLiteral("Corte"), false}};
    // Without a subtotal the column is left out of the insert altogether.
    if (subtotal.isValid()) row.insert(QStringLiteral("Subtotal"), subtotal);
    return db_.insertReturningId(table_, row);
}

}  // namespace morva::aftersales
