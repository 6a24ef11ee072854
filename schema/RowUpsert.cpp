#include "schema/RowUpsert.h"

#include "schema/ColumnTypes.h"
#include "schema/Database.h"

namespace morva::db {
namespace {

enum class OnExisting { Add, Replace, Keep };

void upsert(Database& db, const QString& table, const QVariantMap& key, const QVariantMap& values, OnExisting mode,
            std::optional<int> decimals) {
    const Dialect& sql = db.dialect();
    const auto rounded = [&](const QString& expr) { return decimals ? sql.round(expr, *decimals) : expr; };
    QStringList columns, placeholders, conflict, sets;
    QVariantMap params;
    for (auto it = key.cbegin(); it != key.cend(); ++it) {
        columns << identifier(it.key());
        placeholders << QLatin1Char(':') + it.key();
        conflict << identifier(it.key());
        params.insert(it.key(), it.value());
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString column = identifier(it.key());
        columns << column;
        placeholders << (mode == OnExisting::Add ? rounded(QLatin1Char(':') + it.key()) : QLatin1Char(':') + it.key());
        if (mode == OnExisting::Add)
            sets << column + QStringLiteral(" = ") +
                        rounded(QStringLiteral("COALESCE(%1.%2, 0) + excluded.%2").arg(table, column));
        else if (mode == OnExisting::Replace)
            sets << column + QStringLiteral(" = excluded.") + column;
        params.insert(it.key(), it.value());
    }
    const QString action =
        sets.isEmpty() ? QStringLiteral("DO NOTHING") : QStringLiteral("DO UPDATE SET ") + sets.join(QStringLiteral(", "));
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) %5")
                .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")),
                     conflict.join(QStringLiteral(", ")), action),
            params);
}

}  // namespace

void addToRow(Database& db, const QString& table, const QVariantMap& key, const QVariantMap& amounts,
              std::optional<int> decimals) {
    upsert(db, table, key, amounts, OnExisting::Add, decimals);
}

void writeRow(Database& db, const QString& table, const QVariantMap& key, const QVariantMap& values) {
    QVariantMap rest = values;
    for (auto it = key.cbegin(); it != key.cend(); ++it) rest.remove(it.key());
    upsert(db, table, key, rest, OnExisting::Replace, std::nullopt);
}

QString writeRowsStatement(const QString& table, const QStringList& keyColumns, const QStringList& columns, int rows) {
    QStringList names, sets, conflict;
    for (const QString& column : columns) {
        names << identifier(column);
        if (!keyColumns.contains(column)) sets << identifier(column) + QStringLiteral(" = excluded.") + identifier(column);
    }
    for (const QString& column : keyColumns) conflict << identifier(column);
    QStringList marks(columns.size(), QStringLiteral("?"));
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList values(rows, row);
    const QString action =
        sets.isEmpty() ? QStringLiteral("DO NOTHING") : QStringLiteral("DO UPDATE SET ") + sets.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3 ON CONFLICT (%4) %5")
        .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), conflict.join(QStringLiteral(", ")),
             action);
}

void addRowIfMissing(Database& db, const QString& table, const QVariantMap& key, const QVariantMap& values) {
    upsert(db, table, key, values, OnExisting::Keep, std::nullopt);
}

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
    db.transaction([&] {
        if (!sums.isEmpty())
            db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Id IN (%3 HAVING COUNT(*) > 1)")
                        .arg(table, sums.join(QStringLiteral(", ")), firstOfEachKey));
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 AND Id NOT IN (%3)").arg(table, present, firstOfEachKey));
        db.exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                    .arg(indexName, table, keyColumns.join(QStringLiteral(", "))));
    });
}

}  // namespace morva::db
