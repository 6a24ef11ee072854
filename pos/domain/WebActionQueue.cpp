/*
 * Builds queue rows that differ only in number and action. add() inserts one at once under a known
 * number, while rowsFor() returns it unwritten for a caller that has yet to take the number.
 */
#include "pos/domain/WebActionQueue.h"

namespace morva::domain {

WebActionQueue::WebActionQueue(db::Database& db)
    : insert_(db, QStringLiteral("Tbl_Web_Acciones"),
              {QStringLiteral("Id"), QStringLiteral("Tabla"), QStringLiteral("Accion"), QStringLiteral("Status")}) {}

namespace {

// The values must keep the column order given to the constructor: Id, Tabla, Accion, Status.
QVariantList queueRow(int Id, const QString& Accion) {
    return {Id, QStringLiteral("Tbl_App_Saldos"), Accion, QStringLiteral("N")};
}

bool queued(const QString& ConfNubeVentas) { return ConfNubeVentas == QLatin1String("1"); }

}  // namespace

void WebActionQueue::add(const QString& ConfNubeVentas, int Id, const QString& Accion) {
    if (queued(ConfNubeVentas)) insert_.insert(QList<QVariantList>{queueRow(Id, Accion)});
}

QList<db::NumberedRows> WebActionQueue::rowsFor(const QString& ConfNubeVentas, const QString& Accion) const {
    if (!queued(ConfNubeVentas)) return {};
    // The 0 only holds the place of Id, the column named here as the one to number.
    return {{QStringLiteral("Tbl_Web_Acciones"), insert_.columns(), QStringLiteral("Id"), {queueRow(0, Accion)}}};
}

void queueWebAction(db::Database& db, const QString& ConfNubeVentas, int Id, const QString& Accion) {
    WebActionQueue(db).add(ConfNubeVentas, Id, Accion);
}

}  // namespace morva::domain
