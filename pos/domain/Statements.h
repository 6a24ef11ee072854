#pragma once

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <cstddef>
#include <memory>

#include "schema/Database.h"

namespace morva::domain {

// The statements of one data-access class, each written once: the class's
// enum `Sql` names them (its last value is `Count`) and its static
// `sql(which, dialect)` gives each text. The class runs them through here
// and the schema test prepares them all through statementsOf().
template <class Sql>
class Statements {
public:
    using Text = QString (*)(Sql, const db::Dialect&);

    Statements(db::Database& db, Text texts) : db_(db), text_(texts) {}

    QString text(Sql which) const { return text_(which, db_.dialect()); }
    QSqlQuery exec(Sql which, const QVariantMap& params = {}) const { return db_.exec(text(which), params); }
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(Sql which, const QVariantMap& params = {}) const { return db_.scalar(text(which), params); }
    // For a statement run once per line of a long document: prepared on its
    // first run and kept; read its rows before running it again.
    QSqlQuery& repeat(Sql which, const QVariantMap& params) {
        std::unique_ptr<db::Database::Prepared>& kept = prepared_[static_cast<std::size_t>(which)];
        if (!kept) kept = std::make_unique<db::Database::Prepared>(db_, text(which));
        return kept->exec(params);
    }

private:
    db::Database& db_;
    Text text_;
    std::array<std::unique_ptr<db::Database::Prepared>, static_cast<std::size_t>(Sql::Count)> prepared_;
};

// Every statement of `Rows`, in the order of its enum.
template <class Rows>
QStringList statementsOf(const db::Dialect& dialect) {
    QStringList texts;
    for (int i = 0; i < static_cast<int>(Rows::Sql::Count); ++i)
        texts << Rows::sql(static_cast<typename Rows::Sql>(i), dialect);
    return texts;
}

}  // namespace morva::domain
