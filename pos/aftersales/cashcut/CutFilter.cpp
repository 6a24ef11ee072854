/*
 * Builds the SQL condition that selects a cut's rows and adds its bound values to the caller's
 * parameters.
 */
#include "pos/aftersales/cashcut/CutFilter.h"

#include "schema/Dialect.h"
#include "schema/SqlTime.h"

namespace morva::aftersales {

namespace {

QString ofUser(int usuario, QVariantMap& params, const QString& prefix) {
    params.insert(QStringLiteral("cutUsuario"), usuario);
    return QStringLiteral("%1Usuario = :cutUsuario").arg(prefix);
}

}  // namespace

QString CutFilter::where(const db::Dialect& dialect, QVariantMap& params, const QString& dateColumn,
                         const QString& prefix) const {
    // The day and dateColumn are not used here, and user 0 is matched literally.
    if (porTurno)
        return ofUser(usuario, params, prefix) +
               QStringLiteral(" AND %1Corte = %2").arg(prefix, dialect.boolean(false));
    params.insert(QStringLiteral("cutDesde"), db::dayStart(day));
    params.insert(QStringLiteral("cutHasta"), db::dayEnd(day));
    // With prefix "k." and the default column this gives "k.Fecha BETWEEN :cutDesde AND
    // :cutHasta".
    QString sql = QStringLiteral("%1%2 BETWEEN :cutDesde AND :cutHasta").arg(prefix, dateColumn);
    if (usuario != 0) sql += QStringLiteral(" AND ") + ofUser(usuario, params, prefix);
    return sql;
}

}  // namespace morva::aftersales
