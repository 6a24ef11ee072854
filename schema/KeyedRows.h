#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace morva::db {

class Database;

// The rows of one table with an `Id` key, as a catalogue screen browses and
// edits them: `columns` are the ones it reads and writes besides the key.
class KeyedRows {
public:
    KeyedRows(Database& db, QString table, QStringList columns)
        : db_(db), table_(std::move(table)), columns_(std::move(columns)) {}

    // Every Id, ascending.
    QList<qint64> ids();
    // The row of `id` (column -> value, the key as "Id"); empty when none.
    QVariantMap read(qint64 id);
    // The rows matching `where` (every row when empty) in `orderBy` order:
    // each its Id, then the value of each of `selects`.
    QList<QVariantList> select(const QStringList& selects, const QString& where, const QVariantMap& params,
                               const QString& orderBy);
    // The writes throw DbError when the engine refuses the row.
    // A new row with the Id the engine numbers.
    qint64 insert(const QVariantMap& values);
    // A new row with this Id.
    void insert(qint64 id, const QVariantMap& values);
    void update(qint64 id, const QVariantMap& values);
    void remove(qint64 id);

private:
    Database& db_;
    QString table_;
    QStringList columns_;
};

}  // namespace morva::db
