/*
 * Builds INSERT ... ON CONFLICT statements that let the database decide between adding a row and
 * changing the one already there. The single-row functions differ only in the mode they hand to
 * one statement builder, and each has a form that runs at once or one that returns the SQL for
 * preparing. The multi-row form builds its own conflict clause on top of insertRowsStatement().
 * Merging repeated keys, which must come before a table can have the unique key these statements
 * rely on, is done here too.
 */
#include "schema/RowUpsert.h"

#include "schema/ColumnTypes.h"
#include "schema/Database.h"
#include "schema/RowsInsert.h"

namespace morva::db {
namespace {

// What happens to the value columns when the key already has a row: summed, overwritten or left as
// they are.
enum class OnExisting { Add, Replace, Keep };

// Placeholders carry the plain column names, so callers bind by name and the order of the lists
// does not matter. Adding Total under the key Usuario gives, in outline, INSERT INTO t (Usuario,
// Total) VALUES (:Usuario, :Total) ON CONFLICT (Usuario) DO UPDATE SET Total = COALESCE(t.Total,
// 0) + excluded.Total.
QString upsertStatement(const Dialect& sql, const QString& table, const QStringList& keyColumns,
                        const QStringList& valueColumns, OnExisting mode, std::optional<int> decimals) {
    const auto rounded = [&](const QString& expr) { return decimals ? sql.round(expr, *decimals) : expr; };
    QStringList columns, placeholders, conflict, sets;
    for (const QString& name : keyColumns) {
        columns << identifier(name);
        placeholders << QLatin1Char(':') + name;
        conflict << identifier(name);
    }
    for (const QString& name : valueColumns) {
        const QString column = identifier(name);
        columns << column;
        placeholders << (mode == OnExisting::Add ? rounded(QLatin1Char(':') + name) : QLatin1Char(':') + name);
        // `excluded` is the row that could not be inserted. The stored column needs the table's
        // name before it, or PostgreSQL calls it ambiguous. COALESCE makes a stored null count as
        // zero; without it null plus 5 would stay null.
        if (mode == OnExisting::Add)
            sets << column + QStringLiteral(" = ") +
                        rounded(QStringLiteral("COALESCE(%1.%2, 0) + excluded.%2").arg(table, column));
        else if (mode == OnExisting::Replace) sets << column + QStringLiteral(" = excluded.") + column;
    }
    // Nothing to set means Keep mode or a table written by its key alone; DO UPDATE with an empty
    // list would be a syntax error.
    const QString action = sets.isEmpty() ? QStringLiteral("DO NOTHING")
                                          : QStringLiteral("DO UPDATE SET ") + sets.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) %5")
        .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")),
             conflict.join(QStringLiteral(", ")), action);
}

void upsert(Database& db, const QString& table, const QVariantMap& key, const QVariantMap& values, OnExisting mode,
            std::optional<int> decimals) {
    QVariantMap params = key;
    params.insert(values);
    db.exec(upsertStatement(db.dialect(), table, key.keys(), values.keys(), mode, decimals), params);
}

}  // namespace

void addToRow(Database& db, const QString& table, const QVariantMap& key, const QVariantMap& amounts,
              std::optional<int> decimals) {
    upsert(db, table, key, amounts, OnExisting::Add, decimals);
}

QString addToRowStatement(const Dialect& dialect, const QString& table, const QStringList& keyColumns,
                          const QStringList& amountColumns, std::optional<int> decimals) {
    return upsertStatement(dialect, table, keyColumns, amountColumns, OnExisting::Add, decimals);
}

void writeRow(Database& db, const QString& table, const QVariantMap& key, const QVariantMap& values) {
    QVariantMap rest = values;
    // An INSERT may not name a column twice, so a key column repeated among the values is dropped
    // and the value in `key` is the one written.
    for (auto it = key.cbegin(); it != key.cend(); ++it) rest.remove(it.key());
    upsert(db, table, key, rest, OnExisting::Replace, std::nullopt);
}

QString writeRowsStatement(const QString& table, const QStringList& keyColumns, const QStringList& columns, int rows) {
    QStringList sets, conflict;
    for (const QString& column : columns)
        if (!keyColumns.contains(column))
            sets << identifier(column) + QStringLiteral(" = excluded.") + identifier(column);
    for (const QString& column : keyColumns) conflict << identifier(column);
    const QString action = sets.isEmpty() ? QStringLiteral("DO NOTHING")
                                          : QStringLiteral("DO UPDATE SET ") + sets.join(QStringLiteral(", "));
    // The conflict clause covers all the rows of the statement. PostgreSQL refuses a DO UPDATE
    // that would change one row twice, hence the rule that keys must not repeat within a batch.
    return insertRowsStatement(table, columns, rows) +
           QStringLiteral(" ON CONFLICT (%1) %2").arg(conflict.join(QStringLiteral(", ")), action);
}

void addRowIfMissing(Database& db, const QString& table, const QVariantMap& key, const QVariantMap& values) {
    upsert(db, table, key, values, OnExisting::Keep, std::nullopt);
}

QString addRowIfMissingStatement(const Dialect& dialect, const QString& table, const QStringList& keyColumns,
                                 const QStringList& valueColumns) {
    return upsertStatement(dialect, table, keyColumns, valueColumns, OnExisting::Keep, std::nullopt);
}

// Rows 3, 7 and 9 sharing a key with amounts 2, 5 and 1 end as row 3 with 8. Columns outside
// `sumColumns` keep what row 3 had; those of rows 7 and 9 are lost.
void addUniqueKey(Database& db, const QString& table, const QString& indexName, const QStringList& keyColumns,
                  const QStringList& sumColumns) {
    QStringList sameKey, keyPresent, sums;
    for (const QString& column : keyColumns) {
        sameKey << QStringLiteral("d.%1 = %2.%1").arg(column, table);
        keyPresent << column + QStringLiteral(" IS NOT NULL");
    }
    for (const QString& column : sumColumns)
        sums << QStringLiteral("%1 = (SELECT SUM(d.%1) FROM %2 d WHERE %3)")
                    .arg(column, table, sameKey.join(QStringLiteral(" AND ")));
    const QString present = keyPresent.join(QStringLiteral(" AND "));
    const QString firstOfEachKey = QStringLiteral("SELECT MIN(Id) FROM %1 WHERE %2 GROUP BY %3")
                                       .arg(table, present, keyColumns.join(QStringLiteral(", ")));
    // The order matters: the sums need the repeated rows still in place, and the index cannot be
    // created until they are gone.
    db.transaction([&] {
        if (!sums.isEmpty())
            db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Id IN (%3 HAVING COUNT(*) > 1)")
                        .arg(table, sums.join(QStringLiteral(", ")), firstOfEachKey));
        // Rows with a null in the key are not in the list of survivors, so without the first
        // condition they would be deleted too. They can stay, since a unique index takes nulls as
        // distinct.
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 AND Id NOT IN (%3)").arg(table, present, firstOfEachKey));
        db.exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                    .arg(indexName, table, keyColumns.join(QStringLiteral(", "))));
    });
}

}  // namespace morva::db
