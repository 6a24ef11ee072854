/*
 * Appends rows to two logs: price and cost changes, and stock adjustments. Each has a form taking
 * the AppContext, which fills in the time and the user, and a form taking the database with those
 * values given. Adjustments from either form end in AdjustmentLog::write, which checks the figures
 * before it inserts.
 */
#include "pos/goods/MovementLog.h"

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/domain/ProductRows.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"
#include "schema/SqlTime.h"

namespace morva::goods {

void writePriceHistory(core::AppContext& ctx, qint64 producto, const QString& tipo, double valor,
                       const QString& modulo) {
    // The time and user are read at the moment of the call; callers needing one shared time for
    // several rows use the other overload.
    writePriceHistory(ctx.cnn(), producto, tipo, valor, modulo, ctx.clock().now(), ctx.session().ConfUsuario());
}

void writePriceHistory(db::Database& db, qint64 producto, const QString& tipo, double valor, const QString& modulo,
                       const QDateTime& fecha, int usuario) {
    db.insert(QStringLiteral("Tbl_Hist_PreciosyCostos"), {{QStringLiteral("Producto"), producto},
                                                          {QStringLiteral("Fecha"), db::sqlDateTime(fecha)},
                                                          {QStringLiteral("Tipo"), tipo},
                                                          {QStringLiteral("Valor"), r4(valor)},
                                                          {QStringLiteral("Usuario"), usuario},
                                                          {QStringLiteral("Modulo"), modulo}});
}

void writeAdjustment(core::AppContext& ctx, qint64 producto, double cantidad, const QString& tipo, double exAct) {
    db::Database& db = ctx.cnn();
    // The name is copied into the row, so the log keeps the name the product had at the time of
    // the move.
    const QString nombre = domain::ProductRows(db).name(producto).toString();
    writeAdjustment(
        db, AdjustmentRow{producto, nombre, cantidad, ctx.clock().now(), tipo, ctx.session().ConfUsuario(), exAct});
}

// Prepares the insert anew on each call; for a run of rows, keep one AdjustmentLog and call
// write() on it.
void writeAdjustment(db::Database& db, const AdjustmentRow& row) { AdjustmentLog(db).write(row); }

AdjustmentLog::AdjustmentLog(db::Database& db)
    : insert_(db, QStringLiteral("insert into tbl_app_kardexajustes (Codigo, Nombre, Cantidad, Fecha, Tipo, Usuario, "
                                 "ExAct, Costo, Subtotal, Saldo, Corte) values (:codigo, :nombre, :cantidad, :fecha, "
                                 ":tipo, :usuario, :exact, :costo, :subtotal, :saldo, :corte)")) {}

void AdjustmentLog::write(const AdjustmentRow& row) {
    // The subtotal keeps the sign of the quantity: -3 units at 12.50 give -37.50. Without a cost
    // or without withSubtotal it is 0 here, which serves only the check below.
    const double value = row.Costo && row.withSubtotal ? row.Cantidad * *row.Costo : 0;
    // All figures are checked before the insert runs, so a refused row writes nothing itself. The
    // exception leaves it to the caller to undo earlier rows.
    if (!allStorable({row.Cantidad, row.ExAct, row.Costo.value_or(0), value}))
        throw db::OutOfRange(QStringLiteral("El ajuste del producto %1 excede el máximo que se puede guardar, no se "
                                            "guardó ningún cambio, por favor verifica la cantidad, gracias!")
                                 .arg(row.Codigo));
    // An unset value is bound as a null that still carries its column's type, so an unknown cost
    // stays distinct from a cost of 0.
    const QVariant costo = row.Costo ? QVariant(*row.Costo) : QVariant(QMetaType::fromType<double>());
    const QVariant subtotal = row.Costo && row.withSubtotal ? QVariant(r4(value))
                                                            : QVariant(QMetaType::fromType<double>());
    const QVariant saldo = row.Saldo ? QVariant(*row.Saldo) : QVariant(QMetaType::fromType<qint64>());
    // The name is cut to 240 characters. Unlike the other optional values, an unset Corte is
    // stored as false, not as null.
    insert_.exec({{QStringLiteral("codigo"), row.Codigo},
                  {QStringLiteral("nombre"), row.Nombre.left(240)},
                  {QStringLiteral("cantidad"), row.Cantidad},
                  {QStringLiteral("fecha"), db::sqlDateTime(row.Fecha)},
                  {QStringLiteral("tipo"), row.Tipo},
                  {QStringLiteral("usuario"), row.Usuario},
                  {QStringLiteral("exact"), row.ExAct},
                  {QStringLiteral("costo"), costo},
                  {QStringLiteral("subtotal"), subtotal},
                  {QStringLiteral("saldo"), saldo},
                  {QStringLiteral("corte"), row.Corte.value_or(false)}});
}

}  // namespace morva::goods
