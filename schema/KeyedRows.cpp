/*
 * Builds each statement from the table and column names given to the constructor and runs it on
 * the caller's Database, held by reference, so that object must outlive this one. Names,
 * conditions and orderings are pasted into the SQL; keys and row values travel as bound
 * parameters. No method opens a transaction, so calls that belong together need one from the
 * caller.
 */
#include "schema/KeyedRows.h"

#include <QSqlQuery>

#include "schema/Database.h"

namespace morva::db {

QList<qint64> KeyedRows::ids() {
    QList<qint64> ids;
    QSqlQuery q = db_.exec(QStringLiteral("select Id from %1 order by Id").arg(table_));
    while (q.next()) ids << q.value(0).toLongLong();
    return ids;
}

QVariantMap KeyedRows::read(qint64 id) {
    QSqlQuery q = db_.exec(
        QStringLiteral("select Id, %1 from %2 where Id = :id").arg(columns_.join(QStringLiteral(", ")), table_),
        {{QStringLiteral("id"), id}});
    QVariantMap row;
    // An empty map means no such row; a row whose columns are all NULL still carries "Id".
    if (!q.next()) return row;
    row.insert(QStringLiteral("Id"), q.value(0));
    for (int i = 0; i < columns_.size(); ++i) row.insert(columns_[i], q.value(i + 1));
    return row;
}

QList<QVariantList> KeyedRows::select(const QStringList& selects, const QString& where, const QVariantMap& params,
                                      const QString& orderBy) {
    QString sql = QStringLiteral("select Id, %1 from %2").arg(selects.join(QStringLiteral(", ")), table_);
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
    // `orderBy` must hold an ordering, as the clause is added even when `where` is empty.
    QSqlQuery q = db_.exec(sql + QStringLiteral(" order by ") + orderBy, params);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        // Runs to selects.size() inclusive because Id comes first: two selects give three values,
        // at 0, 1 and 2.
        for (int i = 0; i <= selects.size(); ++i) row << q.value(i);
        rows << row;
    }
    return rows;
}

qint64 KeyedRows::insert(const QVariantMap& values) { return db_.insertReturningId(table_, values); }

void KeyedRows::insert(qint64 id, const QVariantMap& values) {
    QVariantMap row = values;
    // The argument replaces an "Id" already present in `values`.
    row.insert(QStringLiteral("Id"), id);
    db_.insert(table_, row);
}

void KeyedRows::update(qint64 id, const QVariantMap& values) {
    QStringList sets;
    for (auto it = values.begin(); it != values.end(); ++it) sets << it.key() + QStringLiteral(" = :") + it.key();
    QVariantMap params = values;
    // The key has a parameter name of its own, so an "Id" among the values stays a separate
    // parameter.
    params.insert(QStringLiteral("rowId"), id);
    db_.exec(QStringLiteral("update %1 set %2 where Id = :rowId").arg(table_, sets.join(QStringLiteral(", "))), params);
}

void KeyedRows::remove(qint64 id) {
    db_.exec(QStringLiteral("delete from %1 where Id = :id").arg(table_), {{QStringLiteral("id"), id}});
}

}  // namespace morva::db
