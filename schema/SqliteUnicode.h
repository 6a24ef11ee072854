#pragma once

#include <QStringList>
#include <optional>

class QSqlDatabase;

namespace morva::db {

// SQLite's own NOCASE and LIKE fold only the letters A-Z, so "PÉREZ" would not
// find "Pérez". Text columns, their indexes and the views keep the built-in
// NOCASE, so that any SQLite tool reads, checks and writes the file as the
// program does. On the program's own connections this registers a LIKE that
// folds every letter (a function, never stored in the file) and the collation
// UNICODE_NOCASE, which "=" of accented capitals follows (looked up by
// nocaseSpellings() where it can, so that the column's index serves it; and
// for files made by earlier builds, whose columns named it).
// Returns false when the connection is not a SQLite one.
bool installUnicodeCaseFolding(QSqlDatabase& db);

// Collation name given to text columns on SQLite.
inline constexpr char kSqliteTextCollation[] = "NOCASE";

// The program's own collation that folds every letter.
inline constexpr char kUnicodeCollation[] = "UNICODE_NOCASE";

// The texts that equal `text` under UNICODE_NOCASE, one for each spelling
// the built-in NOCASE tells apart: "piña" gives "piña" and "piÑa"; a letter
// that shares its folding with a sign outside ASCII ("s" with the long s,
// "k" with the Kelvin sign) gives both. So "column IN (spellings) COLLATE
// NOCASE" matches the rows "column = text COLLATE UNICODE_NOCASE" matches,
// through the column's index. nullopt when there would be more than `limit`.
std::optional<QStringList> nocaseSpellings(const QString& text, qsizetype limit);

}  // namespace morva::db
