/*
 * Holds the shared steps for redrawing a bar chart: clearChart empties it, then addBarSeries puts
 * in the new series with a category axis and an amount axis scaled by amountAxisTop.
 */
#include "pos/reports/charts/BarChartParts.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QValueAxis>

namespace morva::reports {

void clearChart(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        // removeAxis gives ownership back to the caller, so without the delete each redraw would
        // leak the old axes.
        chart->removeAxis(axis);
        delete axis;
    }
}

double amountAxisTop(double largest) { return largest > 0 ? largest * 1.15 : 1; }

void addBarSeries(QChart* chart, QAbstractBarSeries* series, const QStringList& categories, double largest,
                  Qt::Alignment categoriesAt, Qt::Alignment amountsAt) {
    // The series and both axes must be in the chart before attachAxis can link them.
    chart->addSeries(series);
    auto* categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    auto* amounts = new QValueAxis;
    amounts->setRange(0, amountAxisTop(largest));
    chart->addAxis(categoryAxis, categoriesAt);
    chart->addAxis(amounts, amountsAt);
    series->attachAxis(categoryAxis);
    series->attachAxis(amounts);
}

}  // namespace morva::reports
