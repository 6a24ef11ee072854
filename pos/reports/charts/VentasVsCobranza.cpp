/*
 * Draws two bars per month, sales and credit collections, in one chart. The constructor leaves the
 * chart empty; each window activation calls fill, which reloads months_, clears the chart and adds
 * a fresh series with new axes through addBarSeries.
 */
#include "pos/reports/charts/VentasVsCobranza.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/reports/charts/BarChartParts.h"

namespace morva::reports {

TFrmVentasVsCobranza::TFrmVentasVsCobranza(core::AppContext& ctx) : ctx_(ctx) {
    setObjectName(QStringLiteral("FrmVentasVsCobranza"));
    setWindowTitle(QStringLiteral("FrmVentasVsCobranza"));
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Gráfica de Ventas Vs. Cobranza"));
    chart->setAnimationOptions(QChart::NoAnimation);
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Chart1);
    resize(900, 500);
}

bool TFrmVentasVsCobranza::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) fill();
    return QWidget::event(event);
}

void TFrmVentasVsCobranza::fill() {
    months_ = salesVersusCollections(ctx_.cnn());
    QChart* chart = Chart1->chart();
    // Also frees the previous series, bar sets and axes, so repeated activations do not pile them
    // up.
    clearChart(chart);
    auto* ventas = new QBarSet(QStringLiteral("Ventas Totales"));
    ventas->setColor(Qt::green);
    auto* cobranza = new QBarSet(QStringLiteral("Cobranza"));
    QStringList labels;
    double largest = 0;
    // Qt matches bars to categories by position, so both sets and the labels must grow by one
    // entry per month; a skipped value would shift the later months.
    for (const MonthBars& month : months_) {
        // A month has no bar on the side without rows.
        *ventas << month.ventas.value_or(0);
        *cobranza << month.cobranza.value_or(0);
        // The collections spelling applies only to a month without sales; a September with both
        // sides takes the sales label.
        labels << (month.ventas ? monthLabel(month.mes, month.ano, false) : monthLabel(month.mes, month.ano, true));
        // Both bars share one amount axis, so its top must cover the larger side.
        largest = std::max({largest, month.ventas.value_or(0), month.cobranza.value_or(0)});
    }
    auto* series = new QBarSeries;
    series->append(ventas);
    series->append(cobranza);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("$@value"));
    addBarSeries(chart, series, labels, largest, Qt::AlignBottom, Qt::AlignLeft);
}

}  // namespace morva::reports
