#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace morva::db {
class Database;
}

namespace morva::test {

// How SQLite runs a statement.
struct QueryPlan {
    QStringList steps;  // EXPLAIN QUERY PLAN, one line a step
    // The tables that grow with the business (those given look-up indexes)
    // that the statement reads whole: row by row, through a whole index or
    // to build an automatic one. Lower case.
    QStringList wholeGrowingTables;
    QStringList indexes;  // every index it searches or walks, lower case

    bool uses(const QString& index) const { return indexes.contains(index.toLower()); }
    QString text() const { return steps.join(QStringLiteral("; ")); }
};

// The plan of `sql` on an SQLite connection whose schema has the look-up indexes.
QueryPlan queryPlan(db::Database& db, const QString& sql);

struct PlannedStatement {
    QString sql;
    QueryPlan plan;
};

// Every read and write `work` runs on the SQLite connection `db` (SELECT,
// WITH, UPDATE, DELETE, INSERT), each once in the order first run, as the
// code wrote it, with its plan.
QList<PlannedStatement> plansOf(db::Database& db, const std::function<void()>& work);

}  // namespace morva::test
