#pragma once

#include <QString>
#include <QVariantMap>

#include "schema/Engine.h"

namespace morva::db {

enum class DatePart { Day, Month, Year, Hour, Minute };

// A condition with the values of its parameters.
struct BoundCondition {
    QString sql;
    QVariantMap params;
};

// The pieces of SQL text that differ between the engines. Everything else is
// written once. Typed text and "now" are always bound parameters, never pasted.
class Dialect {
public:
    explicit Dialect(Engine engine) : engine_(engine) {}

    Engine engine() const { return engine_; }

    // Literal for a yes/no column: "1"/"0" or "TRUE"/"FALSE".
    QString boolean(bool value) const;
    // Integer day, month, year, hour or minute of a date expression.
    QString datePart(DatePart part, const QString& dateExpr) const;
    // The date moved by a number of days or months (the number may be negative
    // and may itself be an expression or a bound parameter).
    QString addDays(const QString& dateExpr, const QString& daysExpr) const;
    QString addMonths(const QString& dateExpr, const QString& monthsExpr) const;
    // The date as text "dd/mm/yyyy".
    QString dateText(const QString& dateExpr) const;
    // The calendar day of a stored date, to group rows by day: the parts
    // above and dateText() take it too.
    QString day(const QString& dateExpr) const;
    // The rows of `table` (keyed by the integer Id) whose `column` lies from
    // `from` to `to` (bound parameters), as "<FROM items> WHERE <condition>"
    // with the table named `alias`: the caller goes on with " AND ..." or
    // " GROUP BY ...". The embedded engine would read them in the date index's
    // order, jumping about the file when rows are not stored in date order;
    // there they are read by key: the span of keys of the range, found in the
    // date index, when the range's rows fill a quarter of it or more, and
    // otherwise each key the index names, so that a row dated back does not
    // make a short range read every row written after it. The server engine
    // plans such reads itself.
    QString datedRows(const QString& table, const QString& alias, const QString& column, const QString& from,
                      const QString& to) const;
    // A number as its plain text ("12.5", "3").
    QString numberText(const QString& numberExpr) const;
    // A number rounded half away from zero to `decimals` places.
    QString round(const QString& numberExpr, int decimals) const;
    // Conditional value.
    QString iif(const QString& condition, const QString& whenTrue, const QString& whenFalse) const;
    // Text joined.
    QString concat(const QStringList& parts) const;
    // Case-insensitive LIKE of any text expression against a pattern parameter.
    QString likeCi(const QString& textExpr, const QString& patternExpr) const;
    // `textExpr` equal to `text` ignoring letter case, as the server's citext
    // compares: each letter as its lowercase, accented capitals included (a
    // plain "=" on SQLite folds only A-Z). Written so that an index of the
    // column serves it on both engines, in a bounded number of searches
    // whatever the text. Its parameters are named after `param` (":param",
    // ":param_1"...).
    BoundCondition equalsCi(const QString& textExpr, const QString& param, const QString& text) const;
    // The most index searches equalsCi() makes on SQLite.
    static constexpr qsizetype kMaxProbes = 16;
    // "LIMIT n" clause (appended at the end of a SELECT).
    QString limit(int rows) const;
    // Appended to a SELECT of one table: the rows read stay locked until the
    // transaction ends (on the embedded engine a transaction already holds
    // the whole database: nothing).
    QString forUpdate() const;
    // A query listing the names of the indexes (of the connection's schema,
    // on the server engine).
    QString indexNames() const;
    // A query listing the names of the tables, as indexNames() does.
    QString tableNames() const;
    // A statement that makes the engine number the next row of `table` (a
    // name from the manifest) from 1 again.
    QString restartNumbering(const QString& table) const;

private:
    Engine engine_;
};

}  // namespace morva::db
