#pragma once

#include <QStringList>

class QSqlDatabase;

namespace morva::db {

// SQLite's own NOCASE and LIKE fold only the letters A-Z, so "PÉREZ" would not
// find "Pérez". Text columns, their indexes and the views keep the built-in
// NOCASE, so that any SQLite tool reads, checks and writes the file as the
// program does. On the program's own connections this registers a LIKE that
// folds every letter (a function, never stored in the file), the collation
// UNICODE_LOWER, under which "=" compares letters as their lowercase (found
// through the column's index by nocaseProbes()), and UNICODE_NOCASE, which
// files made by earlier builds name in their columns.
// Returns false when the connection is not a SQLite one.
bool installUnicodeCaseFolding(QSqlDatabase& db);

// Collation name given to text columns on SQLite.
inline constexpr char kSqliteTextCollation[] = "NOCASE";

// Equal texts under this collation have the same letters once each is taken
// as its simple lowercase ("Ñ" as "ñ", the Kelvin sign as "k", "İ" as "i";
// the long s stays apart from "s"), as the server's citext columns compare.
inline constexpr char kLowercaseCollation[] = "UNICODE_LOWER";

// Case folding of every letter, kept for the files of earlier builds.
inline constexpr char kUnicodeCollation[] = "UNICODE_NOCASE";

// Where a NOCASE index holds the texts equal to `text` under UNICODE_LOWER:
// texts NOCASE finds as they are, and ranges (both ends included, under
// NOCASE) whose rows are compared under UNICODE_LOWER. "piña" gives the exact
// "piña" and "piÑa" and the range of the texts after "pİ" (the capital I
// with dot); a text of digits gives itself. There are at most `maxProbes`
// exact texts and ranges together, whatever the text: the letters beyond
// what they spell out fall in wider ranges. No two of them hold the same row.
struct NocaseRange {
    QString from;
    QString to;
};
struct NocaseProbes {
    QStringList exact;
    QList<NocaseRange> ranges;
};
NocaseProbes nocaseProbes(const QString& text, qsizetype maxProbes);

}  // namespace morva::db
