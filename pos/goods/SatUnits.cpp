/*
 * Reads SAT units of measure as rows of four strings, through one helper that runs the statement
 * and copies the result. The lists share a column list, while the name lookup fetches a single
 * value.
 */
#include "pos/goods/SatUnits.h"

#include <QSqlQuery>

#include "schema/Database.h"

namespace morva::goods {
namespace {

// The order matters: units() reads these columns by position, and the rows keep that order.
const QString kColumns = QStringLiteral("ClaveUnidad, Nombre, Simbolo, Descripcion");

QList<QStringList> units(db::Database& db, const QString& sql, const QVariantMap& params) {
    QSqlQuery q = db.exec(sql, params);
    QList<QStringList> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return rows;
}

}  // namespace

// The subquery only tests membership, so a SAT unit used by several store units is still listed
// once.
QList<QStringList> commonSatUnits(db::Database& db) {
    return units(db,
                 QStringLiteral("select ") + kColumns +
                     QStringLiteral(" from Tbl_SAT_Unidades where ClaveUnidad in (select ClaveSAT from "
                                    "Tbl_App_Unidades) order by Nombre"),
                 {});
}

// An empty name gives the pattern "%%", which matches every unit that has a name.
QList<QStringList> satUnitsNamed(db::Database& db, const QString& nombre) {
    return units(db,
                 QStringLiteral("select ") + kColumns + QStringLiteral(" from Tbl_SAT_Unidades where ") +
                     db.dialect().likeCi(QStringLiteral("Nombre"), QStringLiteral(":nombre")) +
                     QStringLiteral(" order by Nombre"),
                 {{QStringLiteral("nombre"), QLatin1Char('%') + nombre + QLatin1Char('%')}});
}

QVariant satUnitName(db::Database& db, const QString& clave) {
    return db.scalar(QStringLiteral("select Nombre from Tbl_SAT_Unidades where ClaveUnidad = :clave"),
                     {{QStringLiteral("clave"), clave}});
}

}  // namespace morva::goods
