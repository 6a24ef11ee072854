#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::reports {

// Fills datasets from the rows of one statement, for datasets that would
// otherwise each read the same rows again.
using RowsSplit = std::function<void(report::DataSet rows, report::ReportData& into)>;

// One dataset of a report: the statement that fills it and its bound values,
// or, without a statement, the rows of an earlier dataset of the request
// ordered by `orderBy` (largest first, empty values last; ties keep the
// earlier order) or, with `noRows`, only its columns. With `split`, the
// statement's rows go to it instead, and it fills its datasets.
struct ReportQuery {
    QString dataset;
    QString sql;
    QVariantMap params;
    QString copyOf;
    QString orderBy;
    bool noRows = false;
    RowsSplit split;
};

// Everything a report screen asks of the report engine: the template, the
// datasets in the order they are opened, and the variables.
struct ReportRequest {
    QString templateName;
    // The folder whose Reportes/ holds the template; the company's when empty.
    QString templateFolder;
    QList<ReportQuery> queries;
    QVariantMap variables;

    void add(const QString& dataset, const QString& sql, const QVariantMap& params = {}) {
        queries.append({dataset, sql, params, {}, {}, false});
    }
    void addRanking(const QString& dataset, const QString& copyOf, const QString& orderBy) {
        queries.append({dataset, {}, {}, copyOf, orderBy, false});
    }
    void addCopy(const QString& dataset, const QString& copyOf) {
        queries.append({dataset, {}, {}, copyOf, {}, false});
    }
    void addColumnsOnly(const QString& dataset, const QString& copyOf) {
        queries.append({dataset, {}, {}, copyOf, {}, true});
    }
    void addSplit(const QString& sql, const QVariantMap& params, RowsSplit split) {
        queries.append({{}, sql, params, {}, {}, false, std::move(split)});
    }
};

// Runs the queries in order and gathers their rows and the variables. A
// query without rows still gives its columns. Database faults throw DbError.
report::ReportData fetchReport(db::Database& db, const ReportRequest& request);

// The days a report covers: from the first second of `from` to the last of `to`.
struct DateRange {
    QDate from;
    QDate to;

    QString start() const;
    QString end() const;
    // "fecha1"/"fecha2", and so on up to "fecha<2*pairs>": odd names the
    // start, even names the end.
    QVariantMap params(int pairs = 1) const;
};

// The order of a ranking: larger numbers first, empty values last.
bool ranksBefore(const QVariant& a, const QVariant& b);

// ":<prefix>0, :<prefix>1, ..." for an IN list, with each value bound in `params`.
QString boundIds(const QString& prefix, const QList<int>& ids, QVariantMap& params);
QString boundTexts(const QString& prefix, const QStringList& texts, QVariantMap& params);

// "10/Mar/2024": day, month abbreviation and year, as the report headings
// show a date.
QString dayMonthYear(const QDate& day);

// The first 255 characters of a name, the form the reports group on.
QString nameCut(const QString& expr);

}  // namespace morva::reports
