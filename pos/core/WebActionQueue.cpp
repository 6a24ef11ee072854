#include "pos/core/WebActionQueue.h"

#include "pos/core/Settings.h"

namespace morva::core {

WebActionQueue::WebActionQueue(db::Database& db)
    : insert_(db, QStringLiteral("Tbl_Web_Acciones"),
              {QStringLiteral("Id"), QStringLiteral("Tabla"), QStringLiteral("Accion"), QStringLiteral("Status")}) {}

void WebActionQueue::add(const Settings& conf, int Id, const QString& Accion) {
    if (conf.ConfNubeVentas != QLatin1String("1")) return;
    insert_.insert(QList<QVariantList>{{Id, QStringLiteral("Tbl_App_Saldos"), Accion, QStringLiteral("N")}});
}

}  // namespace morva::core
