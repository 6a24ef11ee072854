/*
 * Builds a WHERE clause piece by piece: the condition methods store their values in params_ under
 * generated names and add SQL text that refers to those names. filtered() joins the pieces onto
 * the base and copies statement and values into the current pair, which sortedBy() and params()
 * then read. The last statement thus stays usable while a new set is being built. The calls run
 * clear(), conditions, filtered().
 */
#include "pos/reports/finance/ListFilter.h"

#include "pos/reports/finance/EntryBoxes.h"
#include "schema/Dialect.h"
#include "schema/SqlTime.h"

namespace morva::reports {

ListFilter::ListFilter(const db::Dialect& dialect, QString base, QString dateColumn)
    : dialect_(dialect), base_(std::move(base)), dateColumn_(std::move(dateColumn)), currentQuery_(base_) {}

void ListFilter::clear() {
    conditions_.clear();
    params_.clear();
}

// The name comes from the number of values already held: the first is stored as p0 and returned as
// :p0. Names stay unique because params_ is only ever emptied whole, in clear().
QString ListFilter::bind(const QVariant& value) {
    const QString name = QStringLiteral("p%1").arg(params_.size());
    params_.insert(name, value);
    return QLatin1Char(':') + name;
}

void ListFilter::equals(const QString& column, const QVariant& value) {
    conditions_ << column + QStringLiteral(" = ") + bind(value);
}

void ListFilter::contains(const QString& column, const QString& text) {
    conditions_ << dialect_.likeCi(column, bind(QLatin1Char('%') + text + QLatin1Char('%')));
}

void ListFilter::withinDays(const QString& column, const QDate& from, const QDate& to) {
    const QString start = bind(db::dayStart(from));
    conditions_ << column + QStringLiteral(" BETWEEN ") + start + QStringLiteral(" AND ") + bind(db::dayEnd(to));
}

void ListFilter::among(const QString& column, const QList<int>& ids) {
    if (ids.isEmpty()) {
        // An empty IN () is not standard SQL, so a condition that is false for every row takes its
        // place.
        conditions_ << QStringLiteral("1 = 0");
        return;
    }
    QStringList names;
    for (int id : ids) names << bind(id);
    conditions_ << column + QStringLiteral(" IN (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void ListFilter::absoluteBetween(const QString& column, const QString& from, const QString& to) {
    const std::optional<double> low = amountIn(from);
    const std::optional<double> high = amountIn(to);
    // Tested before either bound is bound, so a half-filled range leaves no parameter that the
    // statement never names.
    if (!low || !high) return;
    const QString lowName = bind(*low);
    conditions_ << QStringLiteral("ABS(%1) BETWEEN %2 AND %3").arg(column, lowName, bind(*high));
}

QString ListFilter::filtered() {
    currentQuery_ = conditions_.isEmpty()
                        ? base_
                        : base_ + QStringLiteral(" WHERE ") + conditions_.join(QStringLiteral(" AND "));
    currentParams_ = params_;
    return currentQuery_ + QStringLiteral(" ORDER BY ") + dateColumn_ + QStringLiteral(" DESC");
}

QString ListFilter::sortedBy(const QString& columns) {
    // order_ holds the direction last used: from 0 the first call gives DESC and sets 1, the next
    // gives ASC and sets 0. filtered() does not reset it.
    const bool ascending = order_ == 1;
    order_ = ascending ? 0 : 1;
    return currentQuery_ + QStringLiteral(" ORDER BY ") + columns +
           (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}

}  // namespace morva::reports
