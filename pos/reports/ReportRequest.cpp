/*
 * Runs a report's queries into named datasets and provides the helpers that write and bind their
 * SQL. fetchReport() works through the queries in order, since a dataset may be copied from one
 * already stored, and sets the variables last. The date and list helpers put values in a parameter
 * map and leave only placeholder names in the SQL text.
 */
#include "pos/reports/ReportRequest.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

#include "common/MexicanFormat.h"

#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

report::DataSet copied(const report::DataSet& from, const QString& orderBy, bool noRows) {
    report::DataSet copy(from.fields());
    // Keeps the fields, so a template still finds its columns in a dataset without rows.
    if (noRows) return copy;
    std::vector<int> order(static_cast<std::size_t>(from.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    if (!orderBy.isEmpty()) {
        const int field = from.fieldIndex(orderBy);
        // Row numbers are sorted instead of rows, and equal values keep their original order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return ranksBefore(from.value(a, field), from.value(b, field)); });
    }
    for (int row : order) {
        QVariantList values;
        values.reserve(from.fields().size());
        for (int f = 0; f < from.fields().size(); ++f) values << from.value(row, f);
        copy.addRow(std::move(values));
    }
    return copy;
}

}  // namespace

// Largest first, nulls last: 5, null, 12 becomes 12, 5, null. Two nulls give false both ways, as a
// sort requires.
bool ranksBefore(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return !a.isNull() && b.isNull();
    return a.toDouble() > b.toDouble();
}

report::ReportData fetchReport(db::Database& db, const ReportRequest& request) {
    report::ReportData data;
    for (const ReportQuery& query : request.queries) {
        if (!query.copyOf.isEmpty()) {
            // The source must come from an earlier query, because its pointer is followed without
            // a test.
            data.setDataSet(query.dataset, copied(*data.dataSet(query.copyOf), query.orderBy, query.noRows));
            continue;
        }
        QSqlQuery result = db.exec(query.sql, query.params);
        // A split function receives the whole data and stores its own datasets there;
        // query.dataset is not used.
        if (query.split) query.split(report::DataSet::fromQuery(result), data);
        else data.setDataSet(query.dataset, report::DataSet::fromQuery(result));
    }
    for (auto it = request.variables.cbegin(); it != request.variables.cend(); ++it)
        data.setVariable(it.key(), it.value());
    return data;
}

QString DateRange::start() const { return db::dayStart(from); }
QString DateRange::end() const { return db::dayEnd(to); }

// Numbers the same two bounds once per pair: with 2 pairs, fecha1 and fecha3 are the start, fecha2
// and fecha4 the end.
QVariantMap DateRange::params(int pairs) const {
    QVariantMap map;
    for (int i = 0; i < pairs; ++i) {
        map.insert(QStringLiteral("fecha%1").arg(2 * i + 1), start());
        map.insert(QStringLiteral("fecha%1").arg(2 * i + 2), end());
    }
    return map;
}

namespace {

// Prefix "v" with values 7 and 9 binds v0 and v1 and returns ":v0, :v1"; no values give an empty
// string. Prefixes sharing a map must not collide: the eleventh name of "v" is v10, as is the
// first of "v1".
QString boundList(const QString& prefix, const QVariantList& values, QVariantMap& params) {
    QStringList names;
    for (int i = 0; i < values.size(); ++i) {
        const QString name = prefix + QString::number(i);
        params.insert(name, values[i]);
        names << QLatin1Char(':') + name;
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace

QString boundIds(const QString& prefix, const QList<int>& ids, QVariantMap& params) {
    QVariantList values;
    for (int id : ids) values << id;
    return boundList(prefix, values, params);
}

QString boundTexts(const QString& prefix, const QStringList& texts, QVariantMap& params) {
    QVariantList values;
    for (const QString& text : texts) values << text;
    return boundList(prefix, values, params);
}

QString dayMonthYear(const QDate& day) {
    return QStringLiteral("%1/%2/%3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromStdString(mx::monthAbbreviation(day.month())))
        .arg(day.year());
}

// The expression goes into the SQL as it stands, so it must be a column or other SQL, not a user's
// text.
QString nameCut(const QString& expr) { return QStringLiteral("substr(%1, 1, 255)").arg(expr); }

}  // namespace morva::reports
