/*
 * Carries an import over the records of a sheet and keeps its SQL statements prepared.
 * forEachRecord hands the records to the import one by one and adds the sheet row to a failure,
 * which ends the loop. The import runs its SQL through StatementCache, where the statement's text
 * is the key.
 */
#include "pos/reports/imports/ImportRun.h"

#include <QStringList>

#include "pos/reports/imports/SheetCells.h"

namespace morva::reports {

QSqlQuery& StatementCache::exec(const QString& sql, const QVariantMap& params) {
    std::shared_ptr<db::Database::Prepared>& statement = prepared_[sql];
    if (!statement) statement = std::make_shared<db::Database::Prepared>(db_, sql);
    return statement->exec(params);
}

QVariant StatementCache::first(const QString& sql, const QVariantMap& params) {
    QSqlQuery& query = exec(sql, params);
    QVariant value = query.next() ? query.value(0) : QVariant();
    query.finish();
    return value;
}

void StatementCache::insert(const QString& table, const QVariantMap& values) {
    // A QVariantMap gives its keys sorted, so the same set of columns always yields the same text
    // and finds its prepared statement again.
    const QStringList columns = values.keys();
    QStringList markers;
    for (const QString& column : columns) markers << QLatin1Char(':') + column;
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), markers.join(", ")), values);
}

void forEachRecord(const ImportInput& input, const std::function<void(const RecordCells&)>& each) {
    int done = 0;
    for (const QVariantList& cells : input.sheet.rows) {
        // Row 1 holds the headings: with 0 records done the current one is row 2.
        const int sheetRow = done + 2;
        try {
            each(RecordCells(cells, input.choice));
        } catch (const CellError& error) {
            throw ImportRowError(sheetRow, QString::fromStdString(error.what()));
        } catch (const db::DbError& error) {
            if (error.retryable()) throw BusyRowError(sheetRow, error);
            throw ImportRowError(sheetRow, error.message());
        }
        ++done;
        if (input.progress) input.progress(done);
    }
}

}  // namespace morva::reports
