/*
 * Turns lists of rows into multi-row INSERT statements with positional marks. Rows are cut into
 * batches, each batch is flattened into one list of values, and the statement for that row count
 * is prepared at its first use and kept for later calls. No transaction is opened here, so a
 * caller that needs several batches to succeed or fail together must open one.
 */
#include "schema/RowsInsert.h"

#include <algorithm>

#include "schema/ColumnTypes.h"

namespace morva::db {

QString insertRowsStatement(const QString& table, const QStringList& columns, int rows) {
    QStringList names;
    for (const QString& column : columns) names << identifier(column);
    const QStringList marks(columns.size(), QStringLiteral("?"));
    const QStringList values(rows, QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

Database::Prepared& RowsInsert::statementFor(int rows) {
    std::unique_ptr<Database::Prepared>& statement = statements_[rows];
    if (!statement) statement = std::make_unique<Database::Prepared>(db_, insertRowsStatement(table_, columns_, rows));
    return *statement;
}

void RowsInsert::insert(const QList<QVariantList>& rows) {
    // With 7 columns a statement takes 30000 / 7 = 4285 rows, so 10000 rows go as 4285, 4285 and
    // 1430, using two prepared statements. The inner maximum avoids dividing by zero, the outer
    // one keeps the loop advancing.
    const int perStatement = std::max<int>(1, kMaxValues / std::max<int>(1, int(columns_.size())));
    for (qsizetype first = 0; first < rows.size(); first += perStatement) {
        const int count = int(std::min<qsizetype>(perStatement, rows.size() - first));
        QVariantList values;
        values.reserve(count * columns_.size());
        for (qsizetype r = first; r < first + count; ++r) values += rows[r];
        statementFor(count).execPositional(values);
    }
}

void RowsInsert::insert(const QVariantMap& row) {
    QVariantList values;
    values.reserve(columns_.size());
    for (const QString& column : columns_) values << row.value(column);
    insert(QList<QVariantList>{values});
}

}  // namespace morva::db
