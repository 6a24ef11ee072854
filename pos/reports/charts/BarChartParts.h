#pragma once

#include <QStringList>
#include <Qt>

class QAbstractBarSeries;
class QChart;

namespace morva::reports {

// Removes a chart's series and axes before it is drawn again.
void clearChart(QChart* chart);

// The top of an amount axis: 15 % above the largest value, 1 when all are 0.
double amountAxisTop(double largest);

// Adds `series` with a category axis (`categories`, at `categoriesAt`) and an
// amount axis from 0 to amountAxisTop(largest) (at `amountsAt`).
void addBarSeries(QChart* chart, QAbstractBarSeries* series, const QStringList& categories, double largest,
                  Qt::Alignment categoriesAt, Qt::Alignment amountsAt);

}  // namespace morva::reports
