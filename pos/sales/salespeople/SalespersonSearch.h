#pragma once

#include <QList>
#include <QString>

namespace morva::db {
class Database;
}

namespace morva::sales {

struct FoundSalesperson {
    qint64 Id = 0;
    QString Nombre, Direccion;
};

// The salespeople whose name contains `nombre` (letter case aside), by Id.
QList<FoundSalesperson> searchSalespeople(db::Database& db, const QString& nombre);

}  // namespace morva::sales
