#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "pos/reports/imports/ImportLists.h"
#include "pos/reports/imports/SheetReader.h"
#include "schema/Database.h"

namespace morva::reports {

enum class ImportMode { DeleteAll, Update, AddAll };

// Where an import stopped: the sheet row of the record that failed (the
// first record is row 2) and why. The whole import is undone.
struct StoppedAtRow {
    int sheetRow;
    QString cause;
    // What kept the import's counter from being set afterwards, if anything.
    std::optional<db::DbError> counterFailure = std::nullopt;
};

// A record that could not be read or stored.
class ImportRowError : public std::runtime_error, public StoppedAtRow {
public:
    ImportRowError(int row, const QString& why) : std::runtime_error(why.toStdString()), StoppedAtRow{row, why} {}
};

// A record that waited too long for a row another workstation holds. Still a
// busy error, so that the import's transaction tries again; after the last
// try it ends as ImportRowError does.
class BusyRowError : public db::DbError, public StoppedAtRow {
public:
    BusyRowError(int row, const db::DbError& error) : db::DbError(error), StoppedAtRow{row, error.message()} {}
};

// What an import reads: one sheet, the columns chosen for its lists, and who
// hears the number of records done.
struct ImportInput {
    const Sheet& sheet;
    const ColumnChoice& choice;
    ImportMode mode;
    std::function<void(int)> progress;
};

// Statements run many times with changing column sets, each prepared once.
class StatementCache {
public:
    explicit StatementCache(db::Database& db) : db_(db) {}
    QSqlQuery& exec(const QString& sql, const QVariantMap& params);
    // First column of the first row, or null when there is none.
    QVariant first(const QString& sql, const QVariantMap& params);
    // INSERT INTO table with the columns of `values`.
    void insert(const QString& table, const QVariantMap& values);

private:
    db::Database& db_;
    QHash<QString, std::shared_ptr<db::Database::Prepared>> prepared_;
};

// The cells of one record by list; an unchosen list gives a null cell.
class RecordCells {
public:
    RecordCells(const QVariantList& cells, const ColumnChoice& choice) : cells_(cells), choice_(choice) {}
    bool chosen(const QString& list) const { return choice_.contains(list); }
    QVariant operator[](const QString& list) const {
        const int at = choice_.value(list, -1);
        return at >= 0 && at < cells_.size() ? cells_.at(at) : QVariant();
    }

private:
    const QVariantList& cells_;
    const ColumnChoice& choice_;
};

// Runs `each` for every record of the sheet, in order, telling the progress;
// a failure of a record becomes ImportRowError with that row (BusyRowError for
// a busy database).
void forEachRecord(const ImportInput& input, const std::function<void(const RecordCells&)>& each);

}  // namespace morva::reports
