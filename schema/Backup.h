#pragma once

#include <QDateTime>
#include <QString>

#include "schema/Database.h"

namespace morva::db {

// Copies the database open on `db` into the file `target` and checks the copy.
// SQLite: an online copy (VACUUM INTO) that must pass its integrity check and
// answer. PostgreSQL: a custom-format dump by `pgDump` (empty: not enabled),
// the password in its environment, that `pg_restore --list` must read.
// The copy is readable by its owner only and takes the name `target` (in place
// of what was there) only once it passed its check. Throws DbError with the
// reason when the copy cannot be made or fails its check.
void backupDatabase(Database& db, const QString& target, const QString& pgDump = QStringLiteral("pg_dump"));

// Where a backup made before data is deleted goes:
// "<stem>_dd_mmm_yyyy_hh_nn_ss_zzz.res" beside an embedded database file
// (stem without ".db", Spanish month), in `serverFolder` after the database's
// name for the server.
QString deletionBackupPath(const Database& db, const QString& serverFolder, const QDateTime& now);

// Whether `path` holds a sound backup of a company database of `engine`.
bool verifyBackup(Engine engine, const QString& path);

}  // namespace morva::db
