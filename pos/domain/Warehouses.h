#pragma once

#include <QList>
#include <QString>

#include "pos/domain/Statements.h"

namespace morva::domain {

// The statements of the functions below, each written once.
class WarehouseStatements {
public:
    enum class Sql { ByName, Name, Count };
    static QString sql(Sql which, const db::Dialect& dialect);
};

// The warehouses in the order their permission modules follow: by name, then Id.
QList<int> warehousesByName(db::Database& db);
// Position (1-based) of warehouse `almacen` in that order; 0 when there is no such warehouse.
int warehousePosition(db::Database& db, int almacen);
// The warehouse's name; empty when there is no such warehouse.
QString warehouseName(db::Database& db, int almacen);

}  // namespace morva::domain
