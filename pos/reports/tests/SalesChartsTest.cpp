/*
 * Checks the sales chart and the sales-versus-collections chart through the points, hours, months
 * and axes their screens expose. Notes are inserted first, because a screen reads them when it is
 * activated or when one of its buttons runs. openChart() therefore sends the activation itself
 * after opening, while the axis test uses plain open() to see the chart before that step. The
 * tests run in one long sequence on a single screen, so each step depends on the date range and
 * marks left by the one before.
 */
#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

#include "pos/reports/charts/Grafica.h"
#include "pos/reports/charts/VentasVsCobranza.h"
#include "pos/reports/tests/ReportsFixture.h"
#include "tests/support/Shots.h"
#include "tests/support/TextFit.h"

namespace morva::reports::test {
namespace {

class SalesChartsTest : public ReportsTest {
protected:
    static void activate(QWidget* screen) {
        // The event is delivered directly and handled before the call returns, so the test does
        // not depend on the desktop giving the window focus.
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(screen, &event);
    }

    template <class Screen>
    Screen* openChart(const char* action) {
        // The modules matter only when this call opens the main window; once it is open, open()
        // grants nothing more.
        auto* screen = open<Screen>(QLatin1String(action), allModules() << 27 << 29);
        if (screen) activate(screen);
        return screen;
    }
};

QStringList pointsOf(const QList<SalesPoint>& points) {
    QStringList texts;
    // The time is kept because a point carries the moment of a note in its group, not the start of
    // the month or day.
    for (const SalesPoint& p : points) texts << p.fecha.toString("yyyy-MM-dd HH:mm") + "=" + QString::number(p.total);
    return texts;
}

QStringList hoursOf(const QList<HourSales>& hours) {
    QStringList texts;
    for (const HourSales& h : hours) texts << QString::number(h.hora) + "=" + QString::number(h.total);
    return texts;
}

TEST_P(SalesChartsTest, MainChartLeavesOutNotesWithoutTotalAndTheHourlyOneCountsThem) {
    addNote(1, "2023-05-17 09:10:00", {{"Total", 100}});
    addNote(2, "2024-05-17 09:20:00", {{"Total", 50}});
    addNote(3, "2024-05-17 11:00:00", {{"Total", 30}});
    // Notes 4 to 6 separate the two charts: a negative total, a zero total and a type other than
    // Venta.
    addNote(4, "2024-05-18 11:30:00", {{"Total", -20}});
    addNote(5, "2024-05-20 11:40:00", {{"Total", 0}});
    addNote(6, "2024-05-21 12:00:00", {{"Total", 40}, {"Tipo", "Apartado"}});

    auto* screen = openChart<TFrmGrafica>("AcGraficaVentas");
    ASSERT_NE(screen, nullptr);
    // May 2024 adds 50 + 30 = 80 and takes the time of its latest counted note, 11:00. The notes
    // of -20, 0 and the Apartado of 40 are left out.
    EXPECT_EQ(pointsOf(screen->points()), (QStringList{"2023-05-17 09:10=100", "2024-05-17 11:00=80"}));
    // The hours add up across days and years, latest hour first: 9 has 100 + 50 and 11 has 30 - 20
    // + 0 = 10. The Apartado counts here, as 12=40.
    EXPECT_EQ(hoursOf(screen->hours()), (QStringList{"12=40", "11=10", "9=150"}));
    EXPECT_EQ(screen->Chart1->chart()->title(), "Gráfica de Ventas por Mes");

    // "Por Día" with the picked dates: the same day of two years is two points.
    screen->DateDe->setDate(QDate(2023, 1, 1));
    screen->DateA->setDate(QDate(2024, 5, 17));
    screen->BtnPorDia->click();
    // Both notes of 17 May 2024 fall into one daily point, so the result equals the monthly one
    // and the title tells the two modes apart.
    EXPECT_EQ(pointsOf(screen->points()), (QStringList{"2023-05-17 09:10=100", "2024-05-17 11:00=80"}));
    EXPECT_EQ(screen->Chart1->chart()->title(), "Gráfica de Ventas por Día");
    EXPECT_FALSE(screen->marksShown());
    EXPECT_FALSE(screen->MnuMostrarCantidades->isChecked());
    // The hourly chart keeps the range of the last "Actualizar" or activation.
    EXPECT_EQ(hoursOf(screen->hours()), (QStringList{"12=40", "11=10", "9=150"}));

    // The menu item keeps the range of the last run; the button takes the picked one.
    screen->DateDe->setDate(QDate(2024, 5, 17));
    screen->MnuPorMes->trigger();
    // The new start date is still only picked, so the point of 2023 remains until the button runs.
    EXPECT_EQ(pointsOf(screen->points()), (QStringList{"2023-05-17 09:10=100", "2024-05-17 11:00=80"}));
    EXPECT_TRUE(screen->marksShown());
    screen->BtnPorMes->click();
    EXPECT_EQ(pointsOf(screen->points()), QStringList{"2024-05-17 11:00=80"});
    screen->BtnActualizar->click();
    // Now only 17 May 2024 is in range, which removes the 100 from hour 9 and the -20 from hour
    // 11.
    EXPECT_EQ(hoursOf(screen->hours()), (QStringList{"11=30", "9=50"}));

    // The menu item and the button switch the same state, so the second undoes the first.
    screen->MnuMostrarCantidades->trigger();
    EXPECT_FALSE(screen->marksShown());
    screen->BtnMostrarCantidades->click();
    EXPECT_TRUE(screen->marksShown());
    screen->MnuMostrarPanel->trigger();
    EXPECT_TRUE(screen->PanelFechas->isHidden());

    // Activating the window again shows every date per month.
    activate(screen);
    EXPECT_EQ(pointsOf(screen->points()), (QStringList{"2023-05-17 09:10=100", "2024-05-17 11:00=80"}));

    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = home() + "/grafica.pdf";
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    screen->printChart(printer);
    // The printer was not set to landscape here, so printChart() has to do it.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// Without sales the date axis spans the picked days, never the epoch, with
// a tick on each midnight while they are few; the amounts read "$#,##0.###"
// at round steps.
TEST_P(SalesChartsTest, AxesSpanThePickedDaysAndReadAsMoney) {
    // The main window is opened here so that it can be resized first; open() then finds it and
    // skips its own grant.
    grant(2, allModules() << 27);
    openMainWindow(2);
    main->resize(morva::test::kSmallestMainWindow);
    // As it opens, before its first activation, and once activated.
    auto* screen = open<TFrmGrafica>("AcGraficaVentas");
    ASSERT_NE(screen, nullptr);
    QChart* chart = screen->Chart1->chart();
    // These pointers are read again after every reload below, so the screen has to update its axes
    // and not replace them.
    auto* dates = qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* amounts = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(dates && amounts);
    // The day comes from the application's clock, which the screen must use as well for its
    // default range.
    const QDate today = ctx->clock().now().date();
    for (const bool activated : {false, true}) {
        SCOPED_TRACE(activated ? "activated" : "as it opens");
        if (activated) activate(screen);
        EXPECT_EQ(dates->min(), today.startOfDay());
        EXPECT_EQ(dates->max(), today.addDays(1).startOfDay());
        EXPECT_EQ(dates->tickCount(), 2);
        EXPECT_EQ(amounts->categoriesLabels(), (QStringList{"$0", "$0.25", "$0.5", "$0.75", "$1"}));
    }
    morva::test::keepShot(*main, QStringLiteral("grafica-sin-ventas"));

    // The end is the midnight after the last day, so three days need four ticks. A month would
    // need 32 and gets 5 instead. A range picked backwards shows its first day alone.
    const struct {
        QDate from, to;
        QDateTime min, max;
        int ticks;
    } ranges[] = {
        {{2024, 5, 10}, {2024, 5, 12}, QDate(2024, 5, 10).startOfDay(), QDate(2024, 5, 13).startOfDay(), 4},
        {{2024, 5, 1}, {2024, 5, 31}, QDate(2024, 5, 1).startOfDay(), QDate(2024, 6, 1).startOfDay(), 5},
        {{2024, 5, 12}, {2024, 5, 10}, QDate(2024, 5, 12).startOfDay(), QDate(2024, 5, 13).startOfDay(), 2},
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.from.toString(Qt::ISODate).toStdString() + " " + r.to.toString(Qt::ISODate).toStdString());
        screen->DateDe->setDate(r.from);
        screen->DateA->setDate(r.to);
        screen->BtnActualizar->click();
        EXPECT_EQ(dates->min(), r.min);
        EXPECT_EQ(dates->max(), r.max);
        EXPECT_EQ(dates->tickCount(), r.ticks);
    }

    addNote(1, "2024-05-11 10:00:00", {{"Total", 1234.5}});
    addNote(2, "2024-05-12 10:00:00", {{"Total", 0.5}});
    screen->DateDe->setDate(QDate(2024, 5, 1));
    screen->DateA->setDate(QDate(2024, 5, 31));
    screen->BtnPorDia->click();
    ASSERT_EQ(screen->points().size(), 2);
    // With sales, the axis runs from one day before the first point to one day after the last,
    // keeping their 10:00, and no longer follows the picked dates.
    EXPECT_EQ(dates->min(), QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
    EXPECT_EQ(dates->max(), QDateTime(QDate(2024, 5, 13), QTime(10, 0)));
    // The largest point, 1234.5, is rounded up to 1,500 in steps of 500.
    EXPECT_EQ(amounts->categoriesLabels(), (QStringList{"$0", "$500", "$1,000", "$1,500"}));
}

TEST_P(SalesChartsTest, SalesVersusCollectionsPerMonth) {
    EXPECT_EQ(monthLabel(1, 2024, false), "Ene./2024");
    EXPECT_EQ(monthLabel(9, 2024, false), "Sep./2024");
    // The last argument changes the short form of September from "Sep." to "Sept.".
    EXPECT_EQ(monthLabel(9, 2024, true), "Sept./2024");

    addNote(1, "2024-09-03 10:00:00", {{"Total", 100}});
    addNote(2, "2024-09-20 10:00:00", {{"Total", 50}});
    // October has only an Apartado, so it must not appear in the result at all.
    addNote(3, "2024-10-20 10:00:00", {{"Total", 70}, {"Tipo", "Apartado"}});
    ctx->cnn().insert("tbl_app_saldoscredito", {{"Fecha", "2024-09-10 12:00:00"}, {"Cantidad", 40}, {"Cliente", 1}});
    ctx->cnn().insert("tbl_app_saldoscredito", {{"Fecha", "2024-11-10 12:00:00"}, {"Cantidad", 25}, {"Cliente", 1}});

    auto* screen = openChart<TFrmVentasVsCobranza>("AcReporteVentasCobranza");
    ASSERT_NE(screen, nullptr);
    QStringList months;
    // A dash marks an amount that is absent, which a plain number could not tell from zero.
    for (const MonthBars& m : screen->months())
        months << QStringLiteral("%1/%2 %3 %4")
                      .arg(m.mes)
                      .arg(m.ano)
                      .arg(m.ventas ? QString::number(*m.ventas) : "-",
                           m.cobranza ? QString::number(*m.cobranza) : "-");
    // September adds 100 + 50 in sales beside its 40 collected. November had a collection but no
    // sale and is still listed.
    EXPECT_EQ(months, (QStringList{"9/2024 150 40", "11/2024 - 25"}));
    EXPECT_EQ(screen->Chart1->chart()->series().size(), 1);
}

MORVA_ON_BOTH_ENGINES(SalesChartsTest);

}  // namespace
}  // namespace morva::reports::test
