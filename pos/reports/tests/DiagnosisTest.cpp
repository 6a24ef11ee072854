/*
 * Checks the diagnosis figures of a date interval and the window that draws them as a radar chart.
 * The first two tests insert history, notes and movements and call diagnosisIndicators directly,
 * comparing its array with sums worked out by hand. The other two drive the window: adding and
 * clearing intervals, printing the chart, and opening the tutorial whose address stands in the
 * settings file. The chart test is one long sequence in which each step builds on the state of the
 * one before.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include "pos/core/testing/FakeNeighbours.h"
#include "pos/reports/diagnosis/Diagnostico.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

class DiagnosisTest : public ReportsTest {
protected:
    TFrmDiagnostico* openDiagnosis() { return open<TFrmDiagnostico>("AcDiagnostico", allModules() << 37); }

    // Computes the whole set of indicators for the interval and picks one; the enumerator's value
    // is its position in the array. The fixture's clock supplies the present moment, as in the
    // direct call of the sales test.
    float value(const QDate& d1, const QDate& d2, Indicator which) {
        return diagnosisIndicators(ctx->cnn(), d1, d2, ctx->clock().now())[size_t(which)];
    }
};

TEST_P(DiagnosisTest, CapitalTakesStockAtTheFirstDayAndTheRestAtTheLast) {
    addFamily(1, "Abarrotes");
    addFamily(2, "Lácteos");
    // For each family the last total up to the first day of the interval counts. For April 1st
    // that is 1,500 for family 1, replacing its 1,000, and 300 for family 2. The 9,000 of April
    // 2nd is left out although it lies inside the interval.
    for (const auto& [familia, total, fecha] :
         {std::tuple{1, 1000, "2024-03-01 08:00:00"}, std::tuple{1, 1500, "2024-03-31 08:00:00"},
          std::tuple{2, 300, "2024-02-15 08:00:00"}, std::tuple{1, 9000, "2024-04-02 08:00:00"}})
        ctx->cnn().insert("tbl_hist_mercancias", {{"Familia", familia}, {"Total", total}, {"Fecha", fecha}});
    ctx->cnn().insert("tbl_app_cuentasbancos", {{"Id", 1}, {"Cuenta", "1234"}, {"Banco", "Banco"}});
    ctx->cnn().insert("tbl_app_cuentasbancos", {{"Id", 2}, {"Cuenta", "5678"}, {"Banco", "Sin saldos"}});
    // Bank balances are taken at the end of the last day. The 700 at 23:59:59 on April 30th still
    // counts and replaces the 200, while the 999 one second later belongs to May, so the second
    // account adds nothing.
    ctx->cnn().insert("tbl_hist_bancos", {{"Cuenta", 1}, {"Saldo", 200}, {"Fecha", "2024-03-15 10:00:00"}});
    ctx->cnn().insert("tbl_hist_bancos", {{"Cuenta", 1}, {"Saldo", 700}, {"Fecha", "2024-04-30 23:59:59"}});
    ctx->cnn().insert("tbl_hist_bancos", {{"Cuenta", 2}, {"Saldo", 999}, {"Fecha", "2024-05-01 00:00:00"}});
    ctx->cnn().insert("tbl_app_pasivos", {{"Id", 1}, {"Nombre", "Préstamo"}});
    ctx->cnn().insert("tbl_hist_pasivos", {{"Pasivo", 1}, {"Saldo", 400}, {"Fecha", "2024-04-10 10:00:00"}});
    // 1,200 over 10 months down to 200: 100 a month; bought in January, 3 months to April.
    ctx->cnn().insert("tbl_app_activos", {{"Nombre", "Camioneta"},
                                          {"Precio", 1200},
                                          {"PrecioReVenta", 200},
                                          {"TiempoVida", 10},
                                          {"Fecha", "2024-01-20 10:00:00"}});
    // Without a life time it is worth its resale price.
    ctx->cnn().insert("tbl_app_activos", {{"Nombre", "Terreno"},
                                          {"Precio", 5000},
                                          {"PrecioReVenta", 4000},
                                          {"TiempoVida", 0},
                                          {"Fecha", "2024-01-20 10:00:00"}});

    const QDate d1(2024, 4, 1), d2(2024, 4, 30);
    EXPECT_FLOAT_EQ(value(d1, d2, Indicator::Mercancias), 1800);  // 1,500 + 300 at April 1st
    EXPECT_FLOAT_EQ(value(d1, d2, Indicator::Activos), 900 + 4000);
    // Goods, assets and bank balances less what is owed: 1800 + 4900 + 700 - 400 = 7000.
    EXPECT_FLOAT_EQ(value(d1, d2, Indicator::CapitalContable), 1800 + 4900 + 700 - 400);
    // An asset bought after the interval's end counts above its price.
    EXPECT_FLOAT_EQ(value(QDate(2023, 12, 1), QDate(2023, 12, 31), Indicator::Activos), 1300 + 4000);
}

TEST_P(DiagnosisTest, SalesAveragesMarginAndProfit) {
    addNote(1, "2024-05-10 09:00:00", {{"Total", 100}});
    addNote(2, "2024-05-10 18:00:00", {{"Total", 50}});
    addNote(3, "2024-05-12 10:00:00", {{"Total", 30}});
    // An "Apartado" note is not a sale here: with its 99 the total would be 279 instead of 100 +
    // 50 + 30 = 180.
    addNote(4, "2024-05-12 11:00:00", {{"Total", 99}, {"Tipo", "Apartado"}});
    // Profit comes from these lines and not from the notes: 2 * (50 - 30) + 1 * (30 - 20) = 50.
    // Note 2 has no line, so it adds to sales but not to profit.
    addLine("2024-05-10 09:00:00", {{"Codigo", 1}, {"Cantidad", 2}, {"Precio", 50}, {"Costo", 30}, {"Subtotal", 100}});
    addLine("2024-05-12 10:00:00", {{"Codigo", 2}, {"Cantidad", 1}, {"Precio", 30}, {"Costo", 20}, {"Subtotal", 30}});
    // Money spent is stored as a negative amount, here 40.
    ctx->cnn().insert("tbl_app_movimientosfinanzas",
                      {{"Titulo", "Luz"}, {"Cantidad", -40}, {"Tipo", 1}, {"Fecha", "2024-05-11 10:00:00"}});
    ctx->cnn().insert("tbl_app_saldoscompras",
                      {{"Id", 1}, {"Tipo", "Compra"}, {"Total", 70}, {"Fecha", "2024-05-11 10:00:00"}});

    const QDate d1(2024, 5, 1), d2(2024, 5, 31);
    const IndicatorValues v = diagnosisIndicators(ctx->cnn(), d1, d2, ctx->clock().now());
    EXPECT_FLOAT_EQ(v[size_t(Indicator::Ventas)], 180);
    EXPECT_FLOAT_EQ(v[size_t(Indicator::Compras)], 70);
    // The averages divide by the days that had sales, which are two, and not by the 31 days of the
    // interval: 180 / 2 = 90 of sales and 3 / 2 = 1.5 customers a day. Each customer bought 180 /
    // 3 = 60.
    EXPECT_FLOAT_EQ(v[size_t(Indicator::PromedioVentasDiario)], 90);
    EXPECT_FLOAT_EQ(v[size_t(Indicator::PromedioClientesDia)], 1.5);
    EXPECT_FLOAT_EQ(v[size_t(Indicator::PromedioCompraCliente)], 60);
    EXPECT_FLOAT_EQ(v[size_t(Indicator::Ganancia)], 50);
    // The margin is taken over the lines' subtotals, 100 + 30 = 130, and not over the 180 of the
    // notes.
    EXPECT_FLOAT_EQ(v[size_t(Indicator::MargenGanancia)], 50 * 100.0f / 130);
    // This is the 180 of sales less the 40 spent; taking off the 70 of purchases as well would
    // give 70.
    EXPECT_FLOAT_EQ(v[size_t(Indicator::Utilidad)], 140);
    // An interval without sales has no margin rather than a division by zero.
    EXPECT_FLOAT_EQ(value(QDate(2024, 6, 1), QDate(2024, 6, 30), Indicator::MargenGanancia), 0);
}

TEST_P(DiagnosisTest, IntervalsShareTheAxesOfTheFirstUntilCleared) {
    addNote(1, "2024-05-10 09:00:00", {{"Total", 100}});
    auto* screen = openDiagnosis();
    ASSERT_NE(screen, nullptr);
    // Before an interval is added, the chart shows an axis for each of the 11 indicators.
    EXPECT_EQ(screen->Grafica->axisCount(), 11);
    EXPECT_EQ(screen->Grafica->axisCaption(6), "Promedio de clientes por dia");

    screen->CheckBox5->setChecked(true);  // Ventas
    screen->CheckBox9->setChecked(true);  // Margen de Ganancia
    screen->MonthCalendar1->setSelectedDate(QDate(2024, 5, 1));
    screen->MonthCalendar2->setSelectedDate(QDate(2024, 5, 31));
    screen->BtnAgregar->click();
    RadarChart* chart = screen->Grafica;
    // Two ticked indicators make three axes: a radar polygon needs three corners, so a spare axis,
    // captioned with its number, fills up the chart. The line itself holds just the two values.
    ASSERT_EQ(chart->axisCount(), 3);
    EXPECT_EQ(chart->axisCaption(0), "Ventas");
    EXPECT_EQ(chart->axisCaption(1), "Margen de ganancia");
    EXPECT_EQ(chart->axisCaption(2), "3");
    ASSERT_EQ(chart->lines().size(), 1);
    // The margin is 0 because the note was added without product lines.
    EXPECT_EQ(chart->lines()[0].values, (QList<float>{100, 0}));
    EXPECT_EQ(chart->lines()[0].colour, QColor(Qt::yellow));
    EXPECT_EQ(chart->lines()[0].caption, "De 01/Mayo/2024 A 31/Mayo/2024");
    EXPECT_EQ(chart->axisRange(0), (std::pair<double, double>{0, 100}));
    // The boxes are locked while lines are drawn, since each further interval has to fit the axes
    // chosen for the first.
    for (QCheckBox* box : screen->indicators()) EXPECT_FALSE(box->isEnabled());

    addNote(2, "2024-06-10 09:00:00", {{"Total", 250}});
    screen->MonthCalendar1->setSelectedDate(QDate(2024, 6, 1));
    screen->MonthCalendar2->setSelectedDate(QDate(2024, 6, 30));
    screen->BtnAgregar->click();
    ASSERT_EQ(chart->lines().size(), 2);
    EXPECT_EQ(chart->axisCount(), 3);
    EXPECT_EQ(chart->lines()[1].colour, QColor(Qt::red));
    // The shared axis stretches to the largest value among the lines, from 100 to 250, so both can
    // be compared on one scale.
    EXPECT_EQ(chart->axisRange(0), (std::pair<double, double>{0, 250}));
    EXPECT_EQ(screen->LinesCount, 2);

    screen->BtnLimpiar->click();
    EXPECT_EQ(chart->lines().size(), 0);
    EXPECT_EQ(chart->axisCount(), 11);
    EXPECT_EQ(screen->LinesCount, 0);
    for (QCheckBox* box : screen->indicators()) EXPECT_TRUE(box->isEnabled());
    // The ticks survived the clearing, so the same two indicators and the spare axis come back.
    // The colours start over at yellow because they follow the number of lines drawn.
    screen->BtnAgregar->click();
    EXPECT_EQ(chart->lines()[0].colour, QColor(Qt::yellow));
    EXPECT_EQ(chart->axisCount(), 3);
    EXPECT_EQ(chart->axisCaption(2), "3");

    // Being static, the palette can be checked further along without adding that many intervals.
    EXPECT_EQ(TFrmDiagnostico::lineColour(7), QColor(166, 202, 240));
    EXPECT_EQ(TFrmDiagnostico::lineColour(5), QColor(0, 0, 128));

    // Printing to a PDF under home() needs no real printer. The check is that something was
    // written, not what it looks like.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(home() + "/diagnostico.pdf");
    screen->printImage(printer);
    EXPECT_GT(QFileInfo(home() + "/diagnostico.pdf").size(), 0);
}

// Modally: the tutorial window shows the diagnosis page of the settings.
TEST_P(DiagnosisTest, TheTutorialWindowShowsTheAddressOfTheSettingsModally) {
    core::test::RecordingTutorials* tutorials = nullptr;
    core::test::RecordingTutorials::registerIn(modules, tutorials);
    auto* screen = openDiagnosis();
    screen->BtnAyuda->click();
    EXPECT_EQ(messages.texts, QStringList{"No hay una página de tutorial configurada para esta pantalla."});
    EXPECT_TRUE(tutorials->shown.isEmpty());

    // Appending keeps the settings the fixture already wrote, and the leading line break starts
    // the section on a line of its own. The file is closed before the next press so that the text
    // has reached the disk. The same open screen then finds the address, so it is looked up at
    // each press and not kept from the opening.
    QFile ini(ctx->installation().settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("\n[Tutoriales]\nDiagnostico=https://tutoriales.example/diagnostico\n");
    ini.close();
    screen->BtnAyuda->click();
    // Stops here if nothing was shown, since the next lines read the first entry.
    ASSERT_EQ(tutorials->shown.size(), 1);
    EXPECT_EQ(tutorials->shown[0].page, QUrl("https://tutoriales.example/diagnostico"));
    EXPECT_TRUE(tutorials->shown[0].modal);
}

MORVA_ON_BOTH_ENGINES(DiagnosisTest);

}  // namespace
}  // namespace morva::reports::test
