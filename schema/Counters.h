#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>

#include "schema/Database.h"
#include "schema/RowsInsert.h"

namespace morva::db {

// Takes the next number of a counter column of tbl_app_consecutivos ("Notas",
// "Remisiones", "Productos", ...): reads N, stores N+1 and returns N, as one
// atomic statement, so two workstations never get the same number. Runs inside
// the caller's transaction when there is one.
qint64 takeNext(Database& db, const QString& counter);

// Rows of one table that carry a taken number in `numberColumn`: each row's
// values in `columns` order, the number column's value ignored.
struct NumberedRows {
    QString table;
    QStringList columns;
    QString numberColumn;
    QList<QVariantList> rows;
};

// takeNext() of one counter with its statements prepared once, for a caller
// that takes many numbers on one connection.
class NextNumber {
public:
    NextNumber(Database& db, const QString& counter);
    qint64 take();
    // Takes the number and inserts the rows that carry it, tables in order,
    // as the caller's last write: the counter's row stays locked from here to
    // the commit, so on the server this is one statement. On the embedded
    // engine `writing` hears each part before it is written: -1 the counter,
    // else the table's index.
    qint64 takeWith(const QList<NumberedRows>& tables, const std::function<void(qsizetype)>& writing = {});

private:
    // The server's statement: the counter's update and every insert at once.
    QString combinedStatement(const QList<NumberedRows>& tables) const;

    Database& db_;
    QString update_;
    Database::Prepared statement_;
    std::map<QString, std::unique_ptr<Database::Prepared>> combined_;
    std::map<QString, std::unique_ptr<RowsInsert>> inserts_;
};

// Raises a "last number used" counter (FacturaConsecutivo, Vales, Factureya)
// by one and returns the new value.
qint64 raiseAndTake(Database& db, const QString& counter);

}  // namespace morva::db
