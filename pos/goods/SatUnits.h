#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

namespace morva::db {
class Database;
}

namespace morva::goods {

// The SAT's units of measure (Tbl_SAT_Unidades), each as the unit picker
// shows it: key, name, symbol, description.
// The units the store's own units name, by name.
QList<QStringList> commonSatUnits(db::Database& db);
// The units whose name contains `nombre` (letter case aside), by name.
QList<QStringList> satUnitsNamed(db::Database& db, const QString& nombre);
// The name of the unit with key `clave`; null when there is none.
QVariant satUnitName(db::Database& db, const QString& clave);

}  // namespace morva::goods
