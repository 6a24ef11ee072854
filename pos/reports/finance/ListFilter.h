#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace morva::db {
class Dialect;
}

namespace morva::reports {

// The filter panel of the finance lists: conditions joined by "and" onto a
// base statement, every typed value bound. The last statement without its
// order is kept, so a column-title click sorts the same rows; one direction
// toggle serves every column (first click descending, then flipping).
class ListFilter {
public:
    ListFilter(const db::Dialect& dialect, QString base, QString dateColumn);

    // Starts a new set of conditions.
    void clear();
    void equals(const QString& column, const QVariant& value);
    void contains(const QString& column, const QString& text);
    void withinDays(const QString& column, const QDate& from, const QDate& to);
    // One of `ids`; none matches nothing.
    void among(const QString& column, const QList<int>& ids);
    // |column| between two typed bounds, only when both are numbers.
    void absoluteBetween(const QString& column, const QString& from, const QString& to);

    // The statement as filtered, newest first; it becomes the current one.
    QString filtered();
    // The current statement ordered by `columns` in the toggle's direction.
    QString sortedBy(const QString& columns);

    const QString& CurrentQuery() const { return currentQuery_; }
    const QVariantMap& params() const { return currentParams_; }
    int order() const { return order_; }

private:
    QString bind(const QVariant& value);

    const db::Dialect& dialect_;
    QString base_;
    QString dateColumn_;
    QStringList conditions_;
    QVariantMap params_;
    QString currentQuery_;
    QVariantMap currentParams_;
    int order_ = 0;
};

}  // namespace morva::reports
