/*
 * Turns the category rows into a bar chart and paints it off screen into a 1200 by 600 image. One
 * pass gathers the bars, their names and the largest total, which sets the height of the amounts
 * axis; a scene then renders the chart through a painter.
 */
#include "pos/reports/CashFlowChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>

#include "reporting/ReportData.h"

namespace morva::reports {

QImage cashFlowChart(const report::DataSet& grafica) {
    constexpr int kTotal = 1, kName = 2;  // both the id and the name are called "Categoria"
    auto* totals = new QBarSet(QStringLiteral("Total"));
    QStringList names;
    double largest = 0;
    for (int row = 0; row < grafica.rowCount(); ++row) {
        const double total = grafica.value(row, kTotal).toDouble();
        *totals << total;
        largest = std::max(largest, total);
        names << grafica.value(row, kName).toString();
    }
    auto* series = new QBarSeries;
    series->append(totals);

    QChart chart;
    chart.addSeries(series);
    chart.legend()->hide();
    chart.setAnimationOptions(QChart::NoAnimation);
    auto* categories = new QBarCategoryAxis;
    categories->append(names);
    chart.addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* amounts = new QValueAxis;
    // Leaves a tenth of headroom above the tallest bar, so 1000 gives 0 to 1100. With no rows or
    // no positive total the range is 0 to 1, which keeps the axis from having zero height.
    amounts->setRange(0, largest > 0 ? largest * 1.1 : 1);
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    chart.addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);

    const QSize size(1200, 600);
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.resize(size);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    painter.end();
    // The scene owns its items and is destroyed before the chart, a local variable; left inside,
    // the chart would be destroyed twice.
    scene.removeItem(&chart);
    return image;
}

}  // namespace morva::reports
