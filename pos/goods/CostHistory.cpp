/*
 * Reads a product's cost changes with one query and turns each row into a CostChange.
 */
#include "pos/goods/CostHistory.h"

#include <QSqlQuery>

#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods {

QList<CostChange> costHistory(db::Database& db, qint64 producto) {
    // The subquery keeps a change whose supplier is not found, with an empty name. Id breaks ties
    // between changes of the same date.
    QSqlQuery q = db.exec(
        QStringLiteral(
            "select A.Compra, A.Costo, A.Fecha, (select Z.Nombre from tbl_app_proveedores Z where Z.Id = A.Proveedor) "
            "from tbl_app_HistorialCostos A where A.Producto = :prod order by A.Fecha desc, A.Id desc"),
        {{QStringLiteral("prod"), producto}});
    QList<CostChange> changes;
    while (q.next())
        changes.append(
            {q.value(0).toString(), q.value(1).toDouble(), db::dateTimeOf(q.value(2)), q.value(3).toString()});
    return changes;
}

}  // namespace morva::goods
