/*
 * Turns SQLite's description of a query plan into the growing tables a statement reads whole and
 * the indexes it uses. queryPlan() loads the schema, has the statement explained and sorts each
 * step by its wording. plansOf() first records what a piece of work runs, through a trace on the
 * native connection handle, and then plans each distinct statement once the work and the trace are
 * over.
 */
#include "tests/support/QueryPlan.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>

#include "schema/Database.h"
#include "schema/LookupIndexes.h"

namespace morva::test {
namespace {

sqlite3* sqliteHandle(db::Database& db) {
    const QVariant handle = db.handle().driver()->handle();
    // The variant stores the pointer itself, so constData() is the address of a sqlite3* and is
    // read through once more. The type name rules out other drivers.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

int logStatement(unsigned /*event*/, void* log, void* statement, void* /*text*/) {
    // sqlite3_sql gives the text as prepared, with parameter names in place of values, so runs
    // that differ only in their values log the same text.
    if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
        static_cast<QStringList*>(log)->append(QString::fromUtf8(sql));
    return 0;
}

// The statements a connection runs while it lives, as they were written.
class StatementLog {
public:
    explicit StatementLog(sqlite3* handle) : handle_(handle) {
        // SQLite keeps the address of logged_ until the trace is turned off, which is why the
        // object cannot be copied.
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, logStatement, &logged_);
    }
    ~StatementLog() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    const QStringList& logged() const { return logged_; }

private:
    sqlite3* handle_;
    QStringList logged_;
};

bool readsOrWrites(const QString& sql) {
    static const QRegularExpression verb(QStringLiteral("^\\s*(select|with|update|delete|insert)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return verb.match(sql).hasMatch();
}

// EXPLAIN QUERY PLAN of `sql`, its parameters left unbound (the program's
// connections take them by name; SQLite plans them as unknown values).
QStringList planSteps(sqlite3* handle, const QString& sql) {
    QStringList steps;
    sqlite3_stmt* statement = nullptr;
    const QByteArray explain = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    if (!handle ||
        sqlite3_prepare_v2(handle, explain.constData(), int(explain.size()), &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "not planned: " << sql.toStdString() << ": " << (handle ? sqlite3_errmsg(handle) : "");
        return steps;
    }
    // Column 3 is the step's description, after its id, its parent's id and an unused column.
    while (sqlite3_step(statement) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
    sqlite3_finalize(statement);
    return steps;
}

// The schema's tables and indexes by lower-case name, each with its table.
struct Schema {
    QHash<QString, QString> tableOf;
    QSet<QString> tables;
    QSet<QString> growing;

    explicit Schema(db::Database& db) {
        QSqlQuery rows = db.exec(
            QStringLiteral("SELECT type, name, tbl_name FROM sqlite_schema WHERE type IN ('table', 'index')"));
        while (rows.next()) {
            const QString name = rows.value(1).toString().toLower();
            tableOf.insert(name, rows.value(2).toString().toLower());
            if (rows.value(0).toString() == QLatin1String("table")) tables.insert(name);
        }
        // A look-up index absent from this schema adds no table.
        for (const QString& index : db::lookupIndexNames())
            if (tableOf.contains(index.toLower())) growing.insert(tableOf.value(index.toLower()));
    }

    // The table a plan step names: itself, or the table the statement gives that alias.
    QString resolve(const QString& name, const QString& sql) const {
        // A real table name wins over an alias. In "SELECT A.Id FROM tbl_app_productos A" the name
        // A first captures "SELECT", which is no table, and then tbl_app_productos, which is
        // returned if the schema has it.
        if (tables.contains(name.toLower())) return name.toLower();
        const QRegularExpression aliased(
            QStringLiteral("\\b(\\w+)\\s+(?:as\\s+)?%1\\b").arg(QRegularExpression::escape(name)),
            QRegularExpression::CaseInsensitiveOption);
        for (auto it = aliased.globalMatch(sql); it.hasNext();) {
            QString table = it.next().captured(1).toLower();
            if (tables.contains(table)) return table;
        }
        // Empty for a step over something that is no table, such as a subquery; it then counts as
        // no growing table.
        return {};
    }
};

}  // namespace

QueryPlan queryPlan(db::Database& db, const QString& sql) {
    const Schema schema(db);
    static const QRegularExpression step(QStringLiteral("^(SCAN|SEARCH) (\\S+)(.*)$"));
    static const QRegularExpression index(QStringLiteral("USING (?:COVERING )?INDEX (\\w+)"));
    QueryPlan plan;
    for (const QString& detail : planSteps(sqliteHandle(db), sql)) {
        plan.steps << detail;
        const QRegularExpressionMatch read = step.match(detail);
        // Steps that read no table, such as "USE TEMP B-TREE FOR ORDER BY", stay in `steps` only.
        if (!read.hasMatch() || read.captured(3).contains(QLatin1String("VIRTUAL TABLE"))) continue;
        const QRegularExpressionMatch through = index.match(read.captured(3));
        if (through.hasMatch()) plan.indexes << through.captured(1).toLower();
        // "SEARCH A USING AUTOMATIC COVERING INDEX (Id=?)" looks like a search, but building that
        // index reads the whole table first.
        const bool whole = read.captured(1) == QLatin1String("SCAN") ||
                           read.captured(3).contains(QLatin1String("AUTOMATIC"));
        if (!whole) continue;
        // An index names its table through the schema, so the alias has to be resolved only when
        // the step has no named index.
        const QString table = through.hasMatch() ? schema.tableOf.value(through.captured(1).toLower())
                                                 : schema.resolve(read.captured(2), sql);
        if (schema.growing.contains(table) && !plan.wholeGrowingTables.contains(table))
            plan.wholeGrowingTables << table;
    }
    return plan;
}

QList<PlannedStatement> plansOf(db::Database& db, const std::function<void()>& work) {
    sqlite3* handle = sqliteHandle(db);
    if (!handle) {
        ADD_FAILURE() << "plansOf needs an SQLite connection";
        return {};
    }
    QStringList statements;
    {
        // The log ends with this block, before queryPlan() runs, so the EXPLAIN statements and the
        // schema query are not recorded as the work's own.
        const StatementLog log(handle);
        work();
        for (const QString& sql : log.logged())
            if (readsOrWrites(sql) && !statements.contains(sql)) statements << sql;
    }
    QList<PlannedStatement> plans;
    for (const QString& sql : statements) plans.append({sql, queryPlan(db, sql)});
    return plans;
}

}  // namespace morva::test
