#include "pos/goods/MovementLog.h"

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods {

void writePriceHistory(core::AppContext& ctx, qint64 producto, const QString& tipo, double valor,
                       const QString& modulo) {
    ctx.cnn->insert(QStringLiteral("Tbl_Hist_PreciosyCostos"), {{QStringLiteral("Producto"), producto},
                                                               {QStringLiteral("Fecha"), db::sqlDateTime(ctx.clock.now())},
                                                               {QStringLiteral("Tipo"), tipo},
                                                               {QStringLiteral("Valor"), r4(valor)},
                                                               {QStringLiteral("Usuario"), ctx.ConfUsuario},
                                                               {QStringLiteral("Modulo"), modulo}});
}

void writeAdjustment(core::AppContext& ctx, qint64 producto, double cantidad, const QString& tipo, double exAct) {
    db::Database& db = *ctx.cnn;
    const QString nombre =
        db.scalar(QStringLiteral("select Nombre from tbl_app_productos where Id = :id"), {{QStringLiteral("id"), producto}})
            .toString();
    db.insert(QStringLiteral("tbl_app_kardexajustes"), {{QStringLiteral("Codigo"), producto},
                                                        {QStringLiteral("Nombre"), nombre.left(240)},
                                                        {QStringLiteral("Cantidad"), cantidad},
                                                        {QStringLiteral("Fecha"), db::sqlDateTime(ctx.clock.now())},
                                                        {QStringLiteral("Tipo"), tipo},
                                                        {QStringLiteral("Usuario"), ctx.ConfUsuario},
                                                        {QStringLiteral("ExAct"), exAct}});
}

}  // namespace morva::goods
