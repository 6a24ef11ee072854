#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::reports {

// One dataset of a report: the statement that fills it and its bound values,
// or, without a statement, the rows of an earlier dataset of the request
// ordered by `orderBy` (largest first, empty values last; ties keep the
// earlier order) or, with `noRows`, only its columns.
struct ReportQuery {
    QString dataset;
    QString sql;
    QVariantMap params;
    QString copyOf;
    QString orderBy;
    bool noRows = false;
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

// ":<prefix>0, :<prefix>1, ..." for an IN list, with each value bound in `params`.
QString boundIds(const QString& prefix, const QList<int>& ids, QVariantMap& params);
QString boundTexts(const QString& prefix, const QStringList& texts, QVariantMap& params);

// "10/Mar/2024": day, month abbreviation and year, as the report headings
// show a date.
QString dayMonthYear(const QDate& day);

// The first 255 characters of a name, the form the reports group on.
QString nameCut(const QString& expr);

}  // namespace morva::reports
