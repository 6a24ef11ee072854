#pragma once

class QSqlDatabase;

namespace morva::db {

// SQLite's own NOCASE and LIKE fold only the letters A-Z, so "PÉREZ" would not
// find "Pérez". This registers, on one open connection, the collation
// UNICODE_NOCASE that text columns use and a LIKE that folds every letter.
// Returns false when the connection is not a SQLite one.
bool installUnicodeCaseFolding(QSqlDatabase& db);

// Collation name given to text columns on SQLite.
inline constexpr char kSqliteTextCollation[] = "UNICODE_NOCASE";

}  // namespace morva::db
