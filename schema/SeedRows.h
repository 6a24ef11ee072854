#pragma once

#include <QHash>
#include <QString>

namespace morva::db {

class Database;

// The rows a new company database starts with, read from the shipped seed
// files: the counters row, the main company, the administrator (user 1,
// granted every module), units, permission modules, every settings row,
// work-order statuses, taxes and the one-row set-up tables.
void seedCompanyRows(Database& db);

// The local settings rows of a new per-machine database.
void seedMachineRows(Database& db);

// Each settings row's value in a new database, by identifier.
QHash<int, QString> shippedSettingValues();

// Whether `password` is the one a new database gives user `userId` (stored
// only as its hash), which must be replaced at its first use.
bool isShippedPassword(int userId, const QString& password);

}  // namespace morva::db
