/*
 * Hands out numbers from the counters table with an UPDATE that raises a column and returns a
 * value in the same statement. takeNext() and raiseAndTake() differ only in the returned
 * expression, and NextNumber keeps the statement prepared. takeWith() also inserts the rows that
 * carry the number: in one statement on PostgreSQL, or step by step in a transaction on SQLite and
 * when there are too many values to bind.
 */
#include "schema/Counters.h"

#include "schema/ColumnTypes.h"
#include "schema/Database.h"
#include "schema/Manifest.h"

namespace morva::db {
namespace {

const QString kCountersTable = QStringLiteral("tbl_app_consecutivos");

// The counter names a column of the manifest and is a number; its name is
// then safe to place in the statement.
QString counterColumn(const QString& counter) {
    const Column* column = Manifest::get().require(kCountersTable).column(counter);
    if (!column || column->type != ColumnType::Long)
        throw DbError(QStringLiteral("Contador desconocido: %1").arg(counter));
    return column->name;
}

// `returned` is a pattern whose %1 becomes the column. COALESCE starts an empty counter from 0,
// since NULL + 1 would stay NULL.
QString updateStatement(const QString& counter, const QString& returned) {
    const QString column = counterColumn(counter);
    return QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1 RETURNING %3")
        .arg(kCountersTable, column, returned.arg(column));
}

// RETURNING sees the row after the update, so the number taken is one less: a stored 7 becomes 8,
// and 8 - 1 gives 7.
const QString kTaken = QStringLiteral("%1 - 1");

qint64 numberOf(QSqlQuery& query) {
    if (!query.next()) throw DbError(QStringLiteral("No existe el renglón de consecutivos"));
    const qint64 number = query.value(0).toLongLong();
    query.finish();
    return number;
}

qint64 update(Database& db, const QString& counter, const QString& returned) {
    const QString sql = updateStatement(counter, returned);
    return db.transaction([&] {
        QSqlQuery query = db.exec(sql);
        return numberOf(query);
    });
}

}  // namespace

qint64 takeNext(Database& db, const QString& counter) { return update(db, counter, kTaken); }

// An unknown counter throws here, not at the first take(). update_ must stay declared before
// statement_, which is built from it.
NextNumber::NextNumber(Database& db, const QString& counter)
    : db_(db), update_(updateStatement(counter, kTaken)), statement_(db, update_) {}

qint64 NextNumber::take() {
    return db_.transaction([&] { return numberOf(statement_.exec({})); });
}

QString NextNumber::combinedStatement(const QList<NumberedRows>& tables) const {
    QStringList parts{QStringLiteral("numero AS (%1 AS numero)").arg(update_)};
    for (const NumberedRows& t : tables) {
        if (t.rows.isEmpty()) continue;
        QStringList names, marks;
        for (const QString& column : t.columns) {
            names << identifier(column);
            marks << (column == t.numberColumn ? QStringLiteral("(SELECT numero FROM numero)") : QStringLiteral("?"));
        }
        const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        // parts already holds numero, so the inserts are named fila1, fila2 and so on.
        parts << QStringLiteral("fila%1 AS (INSERT INTO %2 (%3) VALUES %4)")
                     .arg(parts.size())
                     .arg(t.table, names.join(QStringLiteral(", ")),
                          QStringList(t.rows.size(), row).join(QStringLiteral(", ")));
    }
    // PostgreSQL runs data-changing WITH parts to the end even when the final SELECT does not read
    // them.
    return QStringLiteral("WITH ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" SELECT numero FROM numero");
}

qint64 NextNumber::takeWith(const QList<NumberedRows>& tables, const std::function<void(qsizetype)>& writing) {
    // Bound values stay well within the server's limit of one statement.
    constexpr qsizetype kMaxValues = 30000;
    qsizetype values = 0;
    for (const NumberedRows& t : tables) values += t.rows.size() * t.columns.size();
    if (db_.engine() == Engine::PostgreSQL && values <= kMaxValues) {
        QVariantList bound;
        bound.reserve(values);
        for (const NumberedRows& t : tables) {
            // Values are bound in the order of the question marks: table by table, row by row,
            // leaving out the number column. Each row needs one value per column.
            const qsizetype number = t.columns.indexOf(t.numberColumn);
            for (const QVariantList& row : t.rows)
                for (qsizetype i = 0; i < row.size(); ++i)
                    if (i != number) bound << row[i];
        }
        const QString sql = combinedStatement(tables);
        // The text changes with the tables and their row counts, so each shape keeps its own
        // prepared statement.
        std::unique_ptr<Database::Prepared>& statement = combined_[sql];
        if (!statement) statement = std::make_unique<Database::Prepared>(db_, sql);
        return numberOf(statement->execPositional(bound));
    }
    const auto tell = [&](qsizetype part) {
        if (writing) writing(part);
    };
    return db_.transaction([&] {
        // A retried transaction runs this block again, so `writing` can hear the same parts more
        // than once.
        tell(-1);
        const qint64 number = take();
        for (qsizetype i = 0; i < tables.size(); ++i) {
            const NumberedRows& t = tables[i];
            tell(i);
            std::unique_ptr<RowsInsert>& insert =
                inserts_[t.table + QLatin1Char('(') + t.columns.join(',') + QLatin1Char(')')];
            if (!insert) insert = std::make_unique<RowsInsert>(db_, t.table, t.columns);
            const qsizetype column = t.columns.indexOf(t.numberColumn);
            // Works on a copy, so a retry starts from the caller's unchanged rows. numberColumn
            // must be among the columns, as its index is written to.
            QList<QVariantList> rows = t.rows;
            for (QVariantList& row : rows) row[column] = number;
            insert->insert(rows);
        }
        return number;
    });
}

// Returns the raised value itself: a stored 7 becomes 8 and gives 8.
qint64 raiseAndTake(Database& db, const QString& counter) { return update(db, counter, QStringLiteral("%1")); }

}  // namespace morva::db
