#pragma once

class QSqlDatabase;

namespace morva::db {

// SQLite's own NOCASE and LIKE fold only the letters A-Z, so "PÉREZ" would not
// find "Pérez". Text columns, their indexes and the views keep the built-in
// NOCASE, so that any SQLite tool reads, checks and writes the file as the
// program does. On the program's own connections this registers a LIKE that
// folds every letter (a function, never stored in the file) and the collation
// UNICODE_NOCASE, for a query that must also match accented capitals with
// "=" (and for files made by earlier builds, whose columns named it).
// Returns false when the connection is not a SQLite one.
bool installUnicodeCaseFolding(QSqlDatabase& db);

// Collation name given to text columns on SQLite.
inline constexpr char kSqliteTextCollation[] = "NOCASE";

// The program's own collation that folds every letter.
inline constexpr char kUnicodeCollation[] = "UNICODE_NOCASE";

}  // namespace morva::db
