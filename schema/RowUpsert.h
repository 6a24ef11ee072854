#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace morva::db {

class Database;
class Dialect;

// One statement that writes the row of a unique key, whether or not it exists
// yet, so that two workstations writing the same key at once never make two
// rows. The table must have a unique key on exactly the columns of `key`.

// Adds `amounts` to the row of `key` (a missing row starts from them). With
// `decimals` each resulting amount is rounded to that many places.
void addToRow(Database& db, const QString& table, const QVariantMap& key, const QVariantMap& amounts,
              std::optional<int> decimals = std::nullopt);

// The statement of addToRow() for Database::Prepared, taking the key and
// amount columns as named values (":Usuario").
QString addToRowStatement(const Dialect& dialect, const QString& table, const QStringList& keyColumns,
                          const QStringList& amountColumns, std::optional<int> decimals = std::nullopt);

// Writes `values` into the row of `key`, inserting it when there is none.
void writeRow(Database& db, const QString& table, const QVariantMap& key, const QVariantMap& values);

// The statement of writeRow() for `rows` whole rows at once, for
// Database::Prepared: values bound by position, row after row, each row in
// `columns` order (the key columns among them). No two rows may share a key.
QString writeRowsStatement(const QString& table, const QStringList& keyColumns, const QStringList& columns, int rows);

// Inserts the row of `key` with `values` only when the key has no row yet.
void addRowIfMissing(Database& db, const QString& table, const QVariantMap& key, const QVariantMap& values);

// The statement of addRowIfMissing() for Database::Prepared, taking the key
// and value columns as named values; it affects one row when it added it.
QString addRowIfMissingStatement(const Dialect& dialect, const QString& table, const QStringList& keyColumns,
                                 const QStringList& valueColumns);

// Gives `table` the unique key `indexName` (which must not exist yet) on
// `keyColumns`, first merging rows that repeat a key into the one with the
// lowest Id (their `sumColumns` added up). Rows with an empty key column are
// left alone.
void addUniqueKey(Database& db, const QString& table, const QString& indexName, const QStringList& keyColumns,
                  const QStringList& sumColumns);

}  // namespace morva::db
