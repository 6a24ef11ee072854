#pragma once

#include <QList>
#include <QString>

namespace morva::db {
class Database;
}

namespace morva::domain {

// The warehouses in the order their permission modules follow: by name, then Id.
QList<int> warehousesByName(db::Database& db);
// Position (1-based) of warehouse `almacen` in that order; 0 when there is no such warehouse.
int warehousePosition(db::Database& db, int almacen);
// The warehouse's name; empty when there is no such warehouse.
QString warehouseName(db::Database& db, int almacen);

}  // namespace morva::domain
