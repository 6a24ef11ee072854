#include "pos/goods/MovementLog.h"

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods {

void writePriceHistory(core::AppContext& ctx, qint64 producto, const QString& tipo, double valor,
                       const QString& modulo) {
    writePriceHistory(*ctx.cnn, producto, tipo, valor, modulo, ctx.clock.now(), ctx.ConfUsuario);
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
    db::Database& db = *ctx.cnn;
    const QString nombre =
        db.scalar(QStringLiteral("select Nombre from tbl_app_productos where Id = :id"), {{QStringLiteral("id"), producto}})
            .toString();
    writeAdjustment(db, AdjustmentRow{producto, nombre, cantidad, ctx.clock.now(), tipo, ctx.ConfUsuario, exAct});
}

void writeAdjustment(db::Database& db, const AdjustmentRow& row) {
    QVariantMap values{{QStringLiteral("Codigo"), row.Codigo},
                       {QStringLiteral("Nombre"), row.Nombre.left(240)},
                       {QStringLiteral("Cantidad"), row.Cantidad},
                       {QStringLiteral("Fecha"), db::sqlDateTime(row.Fecha)},
                       {QStringLiteral("Tipo"), row.Tipo},
                       {QStringLiteral("Usuario"), row.Usuario},
                       {QStringLiteral("ExAct"), row.ExAct}};
    if (row.Costo) {
        values.insert(QStringLiteral("Costo"), *row.Costo);
        if (row.withSubtotal) values.insert(QStringLiteral("Subtotal"), r4(row.Cantidad * *row.Costo));
    }
    if (row.Saldo) values.insert(QStringLiteral("Saldo"), *row.Saldo);
    if (row.Corte) values.insert(QStringLiteral("Corte"), *row.Corte);
    db.insert(QStringLiteral("tbl_app_kardexajustes"), values);
}

}  // namespace morva::goods
