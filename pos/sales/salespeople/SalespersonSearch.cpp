/*
 * Runs the name search behind the salesperson dialog as a single query and copies its rows into a
 * list.
 */
#include "pos/sales/salespeople/SalespersonSearch.h"

#include <QSqlQuery>

#include "schema/Database.h"

namespace morva::sales {

QList<FoundSalesperson> searchSalespeople(db::Database& db, const QString& nombre) {
    // The text is bound as a parameter with a wildcard on each side: "an" becomes "%an%". Empty
    // text becomes "%%", which matches every name that is not null.
    QSqlQuery q = db.exec(QStringLiteral("select Id, Nombre, Direccion from tbl_app_vendedores where ") +
                              db.dialect().likeCi(QStringLiteral("Nombre"), QStringLiteral(":nombre")) +
                              QStringLiteral(" order by Id"),
                          {{QStringLiteral("nombre"), QLatin1Char('%') + nombre + QLatin1Char('%')}});
    QList<FoundSalesperson> found;
    while (q.next()) found.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return found;
}

}  // namespace morva::sales
