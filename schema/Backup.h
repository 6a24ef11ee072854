#pragma once

#include <QString>

namespace morva::db {

class Database;

// Copies the embedded database behind `db` to the file `target` (a file of
// that name is replaced) and checks the copy with SQLite's integrity check.
// Throws DbError when the copy cannot be made or is not sound; no copy is
// left behind then. Runs outside a transaction.
void backupSqliteDatabase(Database& db, const QString& target);

}  // namespace morva::db
