#pragma once

class QSqlDatabase;

namespace morva::db {

// SQLite's own NOCASE and LIKE fold only the letters A-Z, so "PÉREZ" would not
// find "Pérez". Text columns are stored with the built-in NOCASE, so that any
// SQLite tool opens the file; on the program's own connections this replaces
// NOCASE and LIKE with versions that fold every letter. Returns false when the
// connection is not a SQLite one.
bool installUnicodeCaseFolding(QSqlDatabase& db);

// Collation name given to text columns on SQLite.
inline constexpr char kSqliteTextCollation[] = "NOCASE";

}  // namespace morva::db
