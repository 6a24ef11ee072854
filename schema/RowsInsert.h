#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <map>
#include <memory>

#include "schema/Database.h"

namespace morva::db {

// "INSERT INTO table (columns) VALUES (?, ...), ..." for `rows` rows, values
// bound by position, row after row, each row in `columns` order.
QString insertRowsStatement(const QString& table, const QStringList& columns, int rows);

// Inserts rows of one table as multi-row statements, each prepared once per
// row count on the connection: a sale's lines are one round trip.
class RowsInsert {
public:
    RowsInsert(Database& db, QString table, QStringList columns)
        : db_(db), table_(std::move(table)), columns_(std::move(columns)) {}

    const QStringList& columns() const { return columns_; }
    // Each row's values in columns() order; nothing is sent for no rows.
    void insert(const QList<QVariantList>& rows);
    // One row by column name; a column missing from `row` is stored as null.
    void insert(const QVariantMap& row);

private:
    // Rows per statement: the bound values stay within both engines' limits.
    static constexpr int kMaxValues = 30000;

    Database::Prepared& statementFor(int rows);

    Database& db_;
    QString table_;
    QStringList columns_;
    std::map<int, std::unique_ptr<Database::Prepared>> statements_;
};

}  // namespace morva::db
