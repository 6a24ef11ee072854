#include "pos/domain/Warehouses.h"

#include <QSqlQuery>

#include "schema/Database.h"

namespace morva::domain {

QList<int> warehousesByName(db::Database& db) {
    QList<int> ids;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Id FROM tbl_app_almacenes ORDER BY Almacen, Id"));
    while (q.next()) ids << q.value(0).toInt();
    return ids;
}

int warehousePosition(db::Database& db, int almacen) {
    const qsizetype at = warehousesByName(db).indexOf(almacen);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

QString warehouseName(db::Database& db, int almacen) {
    return db
        .scalar(QStringLiteral("SELECT Almacen FROM tbl_app_almacenes WHERE Id = :id"),
                {{QStringLiteral("id"), almacen}})
        .toString();
}

}  // namespace morva::domain
