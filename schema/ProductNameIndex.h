#pragma once

#include <QString>
#include <QVariantMap>

namespace morva::db {

class Database;
class Dialect;

// Product names are searched by any part of them (LIKE "%text%"). A trigram
// index serves that search: pg_trgm's GIN index on the name's text on the
// server engine, an FTS5 trigram table kept in step by triggers on SQLite.
// Made for a new database, on every opening of an existing one and by the
// updater; on an existing table the SQLite index is filled from its rows.
// A server that refuses the pg_trgm extension keeps the search unindexed and
// the reason is logged.
void createProductNameIndex(Database& db);

// Products whose name (of `alias`, a tbl_app_productos row) is LIKE `pattern`,
// case-insensitively as everywhere: the SQL condition and its bound values.
// `indexed` says whether the trigram index narrows the rows, which it does
// when the pattern holds three letters in a row between its wildcards;
// otherwise every name is read.
struct NameCondition {
    QString sql;
    QVariantMap params;
    bool indexed = false;
    // With no other condition, the number of matches, read from the index
    // alone (same params); empty when the index cannot tell it by itself.
    QString countSql;
};
NameCondition productNameLike(const Dialect& dialect, const QString& alias, const QString& pattern);

// The trigram table of the names on SQLite.
inline constexpr char kProductNameTrigrams[] = "fts_productos_nombre";

// SQLite: the triggers that keep the trigram table in step with every writer
// of the products. Makes those that are missing and returns whether all were
// there; the trigram table must exist.
bool createProductNameTriggers(Database& db);
void dropProductNameTriggers(Database& db);
// The one that takes deleted rows out: a table with a delete trigger is
// emptied row by row.
void dropProductNameDeleteTrigger(Database& db);

// SQLite: empties the trigram table and reads every name into it again.
void reindexProductNames(Database& db);

}  // namespace morva::db
