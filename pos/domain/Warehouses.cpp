/*
 * Looks up warehouses with statements made afresh for each call, so no result is kept between
 * calls. A position is a place in the list sorted by name, not an Id, and can shift when a
 * warehouse is added or renamed.
 */
#include "pos/domain/Warehouses.h"

#include <QSqlQuery>

#include "schema/Database.h"

namespace morva::domain {

using Sql = WarehouseStatements::Sql;

QString WarehouseStatements::sql(Sql which, const db::Dialect&) {
    switch (which) {
    case Sql::ByName:
        // Id breaks ties, so warehouses with equal names keep a fixed order between reads.
        return QStringLiteral("SELECT Id FROM tbl_app_almacenes ORDER BY Almacen, Id");
    case Sql::Name:
        return QStringLiteral("SELECT Almacen FROM tbl_app_almacenes WHERE Id = :id");
    case Sql::Count:
        break;
    }
    return {};
}

QList<int> warehousesByName(db::Database& db) {
    QList<int> ids;
    QSqlQuery q = Statements<Sql>(db, &WarehouseStatements::sql).exec(Sql::ByName);
    while (q.next()) ids << q.value(0).toInt();
    return ids;
}

int warehousePosition(db::Database& db, int almacen) {
    const qsizetype at = warehousesByName(db).indexOf(almacen);
    // If the sorted Ids are 5, 2, 9, warehouse 9 is at index 2 and gets position 3.
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

QString warehouseName(db::Database& db, int almacen) {
    return Statements<Sql>(db, &WarehouseStatements::sql)
        .scalar(Sql::Name, {{QStringLiteral("id"), almacen}})
        .toString();
}

}  // namespace morva::domain
