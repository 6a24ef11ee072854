#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace morva::db {

class Database;
struct Table;

// The rows a new company database starts with, read from the shipped seed
// files: the counters row, the main company, the administrator (user 1,
// granted every module), units, permission modules, every settings row,
// work-order statuses, taxes and the one-row set-up tables.
void seedCompanyRows(Database& db);

// The seed rows of `table` whose Id the database lacks (only those of `ids`
// when given), as a new database has them; an update adds in this way what
// no upgrade step writes.
void addMissingSeedRows(Database& db, const QString& table, const QList<int>& ids = {});

// The local settings rows of a new per-machine database.
void seedMachineRows(Database& db);

// Rows inserted with their own ids leave a PostgreSQL identity where it was;
// this moves it past the highest id so that the next insert gets a new number.
void alignIdentity(Database& db, const Table& table);

// Each settings row's value in a new database, by identifier.
QHash<int, QString> shippedSettingValues();

// Whether `password` is the one a new database gives user `userId` (stored
// only as its hash), which must be replaced at its first use.
bool isShippedPassword(int userId, const QString& password);

}  // namespace morva::db
