/*
 * Queues notes for the cloud copy, either inserting the row at once or handing it over for the
 * caller to number, and does nothing while the cloud setting is off.
 */
#include "pos/core/WebActionQueue.h"

#include "pos/core/Settings.h"

namespace morva::core {

WebActionQueue::WebActionQueue(db::Database& db)
    : insert_(db, QStringLiteral("Tbl_Web_Acciones"),
              {QStringLiteral("Id"), QStringLiteral("Tabla"), QStringLiteral("Accion"), QStringLiteral("Status")}) {}

namespace {

// The values must follow the column order given to `insert_` in the constructor, since they are
// matched by position.
QVariantList queueRow(int Id, const QString& Accion) {
    return {Id, QStringLiteral("Tbl_App_Saldos"), Accion, QStringLiteral("N")};
}

bool queued(const Settings& conf) { return conf.ConfNubeVentas == QLatin1String("1"); }

}  // namespace

void WebActionQueue::add(const Settings& conf, int Id, const QString& Accion) {
    if (queued(conf)) insert_.insert(QList<QVariantList>{queueRow(Id, Accion)});
}

QList<db::NumberedRows> WebActionQueue::rowsFor(const Settings& conf, const QString& Accion) const {
    if (!queued(conf)) return {};
    // The 0 only holds the Id's place until the number is taken.
    return {{QStringLiteral("Tbl_Web_Acciones"), insert_.columns(), QStringLiteral("Id"), {queueRow(0, Accion)}}};
}

}  // namespace morva::core
