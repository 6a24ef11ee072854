/*
 * Shows sales over time as a line and sales per hour as bars, both read for the range in fecha1_
 * and fecha2_. Activating the window sets that range to all dates, groups by month and refills
 * both charts; the update and grouping buttons read the date pickers into the range first.
 * fillMain loads points_ and rescales the axes through spanAxes, while fillHours rebuilds its
 * chart from nothing. The line series and its two axes are made once in the constructor and later
 * looked up by position, so they must stay in the main chart.
 */
#include "pos/reports/charts/Grafica.h"

#include <QAction>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHorizontalStackedBarSeries>
#include <QLineSeries>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "pos/core/AppContext.h"
#include "pos/reports/charts/AmountAxis.h"
#include "pos/reports/charts/BarChartParts.h"
#include "schema/Clock.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

// Bounds wide enough to act as no limit, so showAll can run the same range queries as the picked
// dates.
const QString kEveryDateFrom = QStringLiteral("1950-01-01 00:00:00");
const QString kEveryDateTo = QStringLiteral("3000-01-01 23:59:59");
// Five ticks divide the date axis into four equal spans.
constexpr int kDateTicks = 5;

// The chart has no owner until a QChartView takes it. With animations off it shows its final
// values as soon as it is filled, also when it is printed right away.
QChart* emptyChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent, QLayout* layout) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

}  // namespace

TFrmGrafica::TFrmGrafica(core::AppContext& ctx) : ctx_(ctx) {
    setObjectName(QStringLiteral("FrmGrafica"));
    setWindowTitle(QStringLiteral("FrmGrafica"));
    auto* menus = new QMenuBar(this);
    QMenu* archivo = menus->addMenu(QStringLiteral("Archivo"));
    MnuImprimir = archivo->addAction(QStringLiteral("Imprimir"));
    MnuSalir = archivo->addAction(QStringLiteral("Salir"));
    QMenu* datos = menus->addMenu(QStringLiteral("Datos"));
    MnuPorMes = datos->addAction(QStringLiteral("Por Mes"));
    MnuPorDia = datos->addAction(QStringLiteral("Por Día"));
    MnuMostrarCantidades = datos->addAction(QStringLiteral("Mostrar Cantidades"));
    MnuMostrarCantidades->setCheckable(true);
    MnuMostrarCantidades->setChecked(true);
    MnuMostrarPanel = datos->addAction(QStringLiteral("Mostrar Panel de Fechas"));
    MnuMostrarPanel->setCheckable(true);
    MnuMostrarPanel->setChecked(true);

    PanelFechas = new QWidget(this);
    auto* panel = new QHBoxLayout(PanelFechas);
    // Both pickers start on the application clock's current day, so the empty chart first spans a
    // single day.
    const QDate today = ctx.clock().now().date();
    auto* dates = new QFormLayout;
    DateDe = new QDateEdit(today, PanelFechas);
    DateA = new QDateEdit(today, PanelFechas);
    for (QDateEdit* edit : {DateDe, DateA}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    DateDe->setObjectName(QStringLiteral("DateDe"));
    DateA->setObjectName(QStringLiteral("DateA"));
    dates->addRow(QStringLiteral("De:"), DateDe);
    dates->addRow(QStringLiteral("A:"), DateA);
    panel->addLayout(dates);
    BtnActualizar = button(QStringLiteral("BtnActualizar"), QStringLiteral("Actualizar"), PanelFechas, panel);
    BtnPorDia = button(QStringLiteral("BtnPorDia"), QStringLiteral("Por Día"), PanelFechas, panel);
    BtnPorMes = button(QStringLiteral("BtnPorMes"), QStringLiteral("Por Mes"), PanelFechas, panel);
    BtnMostrarCantidades = button(QStringLiteral("BtnMostrarCantidades"), QStringLiteral("Mostrar Cantidades"),
                                  PanelFechas, panel);
    BtnImprimir = button(QStringLiteral("BtnImprimir"), QStringLiteral("Imprimir"), PanelFechas, panel);
    panel->addStretch();

    QChart* main = emptyChart(QStringLiteral("Gráfica de Ventas por Mes"));
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Ventas"));
    line->setColor(Qt::black);
    // Qt puts the point's y value in place of @yPoint, so a total of 250 reads "$250".
    line->setPointLabelsFormat(QStringLiteral("$@yPoint"));
    line->setPointLabelsVisible(true);
    main->addSeries(line);
    auto* dateAxis = new QDateTimeAxis;
    dateAxis->setTitleText(QStringLiteral("Fecha"));
    dateAxis->setFormat(QStringLiteral("dd/MM/yyyy"));
    QCategoryAxis* salesAxis = newAmountAxis();
    salesAxis->setTitleText(QStringLiteral("Ventas"));
    // spanAxes later finds the date axis as the first horizontal axis and the amount axis as the
    // first vertical one, so these alignments must match its lookups.
    main->addAxis(dateAxis, Qt::AlignBottom);
    main->addAxis(salesAxis, Qt::AlignLeft);
    line->attachAxis(dateAxis);
    line->attachAxis(salesAxis);
    Chart1 = new QChartView(main);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart2 = new QChartView(emptyChart(QStringLiteral("Ventas por Hora")));
    Chart2->setObjectName(QStringLiteral("Chart2"));
    auto* splitter = new QSplitter(this);
    splitter->addWidget(Chart1);
    splitter->addWidget(Chart2);
    // When the window grows, the main chart takes three parts of the extra width and the hours
    // chart one.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(PanelFechas);
    layout->addWidget(splitter, 1);
    resize(900, 500);
    // Needs the pickers and both axes to exist already. points_ is still empty, so the dates come
    // from the pickers and the amounts run from 0 to 1 in steps of 0.25.
    spanAxes(0);  // until the first activation fills the chart

    // pickedRange comes first because both fills read the range it sets; the grouping stays as it
    // was.
    connect(BtnActualizar, &QPushButton::clicked, this, [this] {
        pickedRange();
        fillMain();
        fillHours();
    });
    connect(BtnPorMes, &QPushButton::clicked, this, [this] { setGrouping(SalesGrouping::PorMes, true); });
    connect(BtnPorDia, &QPushButton::clicked, this, [this] { setGrouping(SalesGrouping::PorDia, true); });
    connect(MnuPorMes, &QAction::triggered, this, [this] { setGrouping(SalesGrouping::PorMes, false); });
    connect(MnuPorDia, &QAction::triggered, this, [this] { setGrouping(SalesGrouping::PorDia, false); });
    // The button passes true and so only turns the labels on, while the menu item passes its new
    // tick. setMarks may tick the menu item without a loop, because setChecked does not emit
    // triggered.
    connect(BtnMostrarCantidades, &QPushButton::clicked, this, [this] { setMarks(true); });
    connect(MnuMostrarCantidades, &QAction::triggered, this, [this](bool checked) { setMarks(checked); });
    // Hiding the panel does not change the pickers, so their dates stay available to later reads.
    connect(MnuMostrarPanel, &QAction::triggered, PanelFechas, &QWidget::setVisible);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmGrafica::print);
    connect(MnuImprimir, &QAction::triggered, this, &TFrmGrafica::print);
    connect(MnuSalir, &QAction::triggered, this, &QWidget::close);
}

// Qt sends WindowActivate whenever the window becomes the active one, for example on return from
// another window. The event still goes on to QWidget for its normal handling.
bool TFrmGrafica::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) showAll();
    return QWidget::event(event);
}

// Sets the range and grouping before the fills that read them. The date pickers are left alone, so
// they can differ from the range in use until a button reads them again.
void TFrmGrafica::showAll() {
    fecha1_ = kEveryDateFrom;
    fecha2_ = kEveryDateTo;
    grouping_ = SalesGrouping::PorMes;
    fillMain();
    fillHours();
}

// The picked days count in full: the same date in both pickers covers that day from its first
// second to its last.
void TFrmGrafica::pickedRange() {
    fecha1_ = db::dayStart(DateDe->date());
    fecha2_ = db::dayEnd(DateA->date());
}

// Refills the main chart, then matches its title and point labels to the grouping: labels are on
// for months and off for days, where there can be far more points on the line.
void TFrmGrafica::setGrouping(SalesGrouping grouping, bool fromButton) {
    // The buttons take the picked dates; the menu items keep those of the last run.
    if (fromButton) pickedRange();
    // Stored before the refill because fillMain reads it, and kept so that Actualizar repeats the
    // same grouping.
    grouping_ = grouping;
    fillMain();
    const bool monthly = grouping == SalesGrouping::PorMes;
    setMarks(monthly);
    Chart1->chart()->setTitle(monthly ? QStringLiteral("Gráfica de Ventas por Mes")
                                      : QStringLiteral("Gráfica de Ventas por Día"));
}

// The menu tick and the labels are set from one value, so they agree whichever control made the
// change.
void TFrmGrafica::setMarks(bool shown) {
    MnuMostrarCantidades->setChecked(shown);
    for (QAbstractSeries* series : Chart1->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(series)) line->setPointLabelsVisible(shown);
}

// Asks the series itself, not the menu. value(0) on an empty list gives a null pointer, which the
// cast passes through, so a chart without a line counts as having no labels.
bool TFrmGrafica::marksShown() const {
    auto* line = qobject_cast<QLineSeries*>(Chart1->chart()->series().value(0));
    return line && line->pointLabelsVisible();
}

void TFrmGrafica::fillMain() {
    points_ = salesOverTime(ctx_.cnn(), grouping_, fecha1_, fecha2_);
    QChart* chart = Chart1->chart();
    auto* line = qobject_cast<QLineSeries*>(chart->series().value(0));
    QList<QPointF> xy;
    double largest = 0;
    for (const SalesPoint& p : points_) {
        // A QDateTimeAxis places points by milliseconds since the epoch, so x must be in that
        // unit.
        xy.append(QPointF(double(p.fecha.toMSecsSinceEpoch()), p.total));
        largest = std::max(largest, p.total);
    }
    // replace swaps all points in one step instead of updating the chart for each one; an empty
    // list clears the line.
    line->replace(xy);
    // points_ must hold the new rows by now: spanAxes takes the date range from its first and last
    // items, which works because the query returns them in date order.
    spanAxes(largest);
}

void TFrmGrafica::spanAxes(double largest) {
    QChart* chart = Chart1->chart();
    auto* dates = qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
    if (points_.isEmpty()) {
        // Without sales the axis spans the picked days, a tick at each midnight
        // while they are few.
        const qint64 days = DateDe->date().daysTo(DateA->date()) + 1;
        // With 05/03 in both pickers, days is 1: the axis runs from midnight on 05/03 to midnight
        // on 06/03 with two ticks. An end date before the start gives zero or less, and the limits
        // still yield one day. Four days or more get five ticks.
        dates->setRange(DateDe->date().startOfDay(), DateDe->date().addDays(std::max<qint64>(days, 1)).startOfDay());
        dates->setTickCount(int(std::clamp<qint64>(days, 1, 4)) + 1);
    } else {
        // One day either side, so a single point stays inside the axis.
        dates->setRange(points_.first().fecha.addDays(-1), points_.last().fecha.addDays(1));
        dates->setTickCount(kDateTicks);
    }
    spanAmounts(*qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).value(0)), largest);
}

// Rebuilds the whole chart each time, because the number of bars depends on which hours have
// notes; an hour without any gets no row.
void TFrmGrafica::fillHours() {
    hours_ = salesPerHour(ctx_.cnn(), fecha1_, fecha2_);
    QChart* chart = Chart2->chart();
    clearChart(chart);
    // One set per hour, so every bar has its own colour.
    auto* series = new QHorizontalStackedBarSeries;
    QStringList categories;
    double largest = 0;
    // The hours come latest first and a vertical category axis fills from the bottom, so the
    // earliest hour ends up at the top.
    for (int i = 0; i < hours_.size(); ++i) categories << QString::number(hours_[i].hora);
    for (int i = 0; i < hours_.size(); ++i) {
        auto* set = new QBarSet(categories[i]);
        // Each set holds its total at its own index and 0 elsewhere: hours 18, 12 and 9 give (a,
        // 0, 0), (0, b, 0) and (0, 0, c). Stacked, the zeros take no width, so each row shows one
        // bar.
        for (int j = 0; j < hours_.size(); ++j) *set << (i == j ? hours_[i].total : 0);
        series->append(set);
        largest = std::max(largest, hours_[i].total);
    }
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    // The chart takes over the series with its sets, and clearChart frees them at the next fill.
    addBarSeries(chart, series, categories, largest, Qt::AlignLeft, Qt::AlignBottom);
}

void TFrmGrafica::printChart(QPrinter& printer) {
    // Set before the painter starts, so the first page is already landscape.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&printer);
    // The target is the printable area in pixels at the printer's resolution; render scales the
    // view to fit it and keeps its proportions.
    Chart1->render(&painter, printer.pageLayout().paintRectPixels(printer.resolution()));
}

void TFrmGrafica::print() {
    QPrinter printer(QPrinter::HighResolution);
    printChart(printer);
}

}  // namespace morva::reports
