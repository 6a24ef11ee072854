/*
 * Opens the cash flow and balance reports, runs them over seeded rows and compares the datasets,
 * variables and pages they produce. Rows go in first, then show() builds the report and rowsOf()
 * turns chosen fields into text joined by "|", where an empty value leaves its place blank.
 * Changing an option or the date and calling show() again tests the next view over the same
 * database. The balance tests share one set of rows and a screen that is already open, so a test
 * may add rows of its own before its first show().
 */
#include <QCalendarWidget>
#include <QImage>
#include <QRadioButton>

#include "pos/reports/RepFlujoEfectivo.h"
#include "pos/reports/tests/ReportsFixture.h"
#include "reporting/Primitives.h"

namespace morva::reports::test {
namespace {

// Both end in a space so that a time can be appended directly. The first is the day the reports
// open on, as the dates they print confirm.
const QString kToday = QStringLiteral("2024-05-17 ");
const QString kYesterday = QStringLiteral("2024-05-16 ");

class FinanceReportsTest : public ReportsTest {};

TEST_P(FinanceReportsTest, CashFlowWithItsChartAndTheVatView) {
    ctx->cnn().insert("tbl_app_categoriasfinanzas", {{"Id", 1}, {"Categoria", "Rentas"}});
    ctx->cnn().insert("tbl_app_categoriasfinanzas", {{"Id", 2}, {"Categoria", "Luz"}});
    const auto movement = [&](int id, int categoria, double cantidad) {
        ctx->cnn().insert("tbl_app_movimientosfinanzas", {{"id", id},
                                                          {"Titulo", QString("M%1").arg(id)},
                                                          {"Categoria", categoria},
                                                          {"Cantidad", cantidad},
                                                          {"Fecha", kToday + "09:00:00"}});
    };
    // An expense, an income and a movement of zero. The chart shows the expense as 40, without its
    // sign, and the zero movement is missing from the list of movements.
    movement(1, 2, -40);
    movement(2, 1, 100);
    movement(3, 2, 0);
    addNote(1, kToday + "10:00:00", {{"Total", 50}, {"Credito", false}});
    // A sale on credit: its 70 must not be counted as cash, so the sales stay at 50. What the
    // customer pays on it comes in separately, as the 30 inserted below.
    addNote(2, kToday + "11:00:00", {{"Total", 70}, {"Credito", true}});
    addLine(
        kToday + "10:00:00",
        {{"Saldo", 1}, {"Cantidad", 2}, {"PrecioSIVA", 21.55}, {"Subtotal", 50}, {"TotalIVA", 6.9}, {"TotalIEPS", 0}});
    ctx->cnn().insert("tbl_app_kardexcredito",
                      {{"Saldo", 1}, {"Documento", 2}, {"Cantidad", 30}, {"Fecha", kToday + "12:00:00"}});
    ctx->cnn().insert("tblCtrl_Kardexcuentasxpagar", {{"Cuenta", 1}, {"Cantidad", 20}, {"Fecha", kToday + "12:00:00"}});

    auto* screen = open<TFrmRepFlujoEfectivo>("AcFlujoDeEfectivo");
    const report::ReportData& data = show(screen);
    // Id and name are both called "Categoria"; by name the template reads the latter.
    EXPECT_EQ(rowsOf(data, "FDGrafica", {"Categoria", "total"}), (QStringList{"Rentas|100", "Luz|40"}));
    EXPECT_EQ(rowsOf(data, "FDFlujoVentas", {"totalventas"}), QStringList{"50"});
    EXPECT_EQ(rowsOf(data, "FDFlujoMovimientos", {"id", "NomCategoria"}), (QStringList{"2|Rentas", "1|Luz"}));
    EXPECT_EQ(rowsOf(data, "FDPagosCredito", {"total"}), QStringList{"30"});
    EXPECT_EQ(rowsOf(data, "FDKardexCXP", {"total"}), QStringList{"20"});
    EXPECT_EQ(data.variable("fecha1").toString(), "17/05/2024");
    EXPECT_FALSE(data.variable("Grafica").value<QImage>().isNull());
    // The variable alone does not prove that the chart is drawn, so the finished pages are
    // searched for an image too.
    bool picture = false;
    for (const report::Page& page : screen->lastDocument().pages)
        for (const report::Item& item : page.items)
            picture = picture || std::holds_alternative<report::ImageItem>(item);
    EXPECT_TRUE(picture);

    // The same sales split into their parts: 2 x 21.55 = 43.1 before tax, plus 6.9 of VAT, gives
    // the 50 of the cash view.
    screen->RbAntesIva->setChecked(true);
    const report::ReportData& iva = show(screen);
    EXPECT_EQ(rowsOf(iva, "DsVentasIVA", {"totalIvaK", "SubTotalK", "Total", "TotalIEPSK"}),
              QStringList{"6.9|43.1|50|0"});
    EXPECT_EQ(rowsOf(iva, "FDFlujoMovimientos", {"id"}), (QStringList{"2", "1"}));
}

class BalanceTest : public ReportsTest {
protected:
    // The base class sets up first, since the inserts need its connection. The screen is opened
    // last, over rows that are already there.
    void SetUpWithDatabase() override {
        ReportsTest::SetUpWithDatabase();
        addFamily(1, "Abarrotes");
        addFamily(2, "Sin foto");
        addProduct(1, "Arroz", {{"Familia", 1}, {"Costo", 10}, {"Existencia", 3}});
        // The only stored stock value is yesterday's 12, different from the 3 x 10 = 30 that
        // today's stock is worth, so the figure shown tells where it came from.
        ctx->cnn().insert("tbl_hist_mercancias", {{"Familia", 1}, {"Total", 12}, {"Fecha", kYesterday + "09:00:00"}});
        const auto asset = [&](int id, const QString& fecha, int vida) {
            ctx->cnn().insert("tbl_app_activos", {{"Id", id},
                                                  {"Nombre", QString("A%1").arg(id)},
                                                  {"Precio", 1200},
                                                  {"PrecioReVenta", 200},
                                                  {"TiempoVida", vida},
                                                  {"Fecha", fecha}});
        };
        // Each asset costs 1,200 and resells at 200, so 1,000 is spread over its life in months.
        // The four are a life that has just ended, a life of zero, one half used and a purchase
        // made today.
        asset(1, "2023-05-17 10:00:00", 12);
        asset(2, "2023-05-17 10:00:00", 0);
        asset(3, "2023-11-03 10:00:00", 12);
        asset(4, kToday + "08:00:00", 12);
        ctx->cnn().insert("tbl_app_cuentasbancos", {{"Id", 1}, {"Cuenta", "001"}, {"Banco", "Banorte"}});
        // The higher id has the older date on purpose, to show which of the two decides.
        ctx->cnn().insert("tbl_hist_bancos",
                          {{"Id", 1}, {"Cuenta", 1}, {"Saldo", 500}, {"Fecha", kToday + "09:00:00"}});
        ctx->cnn().insert("tbl_hist_bancos",
                          {{"Id", 2}, {"Cuenta", 1}, {"Saldo", 300}, {"Fecha", kYesterday + "09:00:00"}});
        ctx->cnn().insert("tbl_app_pasivos", {{"Id", 1}, {"Nombre", "Préstamo"}});
        ctx->cnn().insert("tbl_hist_pasivos",
                          {{"Id", 1}, {"Pasivo", 1}, {"Saldo", 900}, {"Fecha", kToday + "09:00:00"}});
        screen = open<TFrmRepBalanceGeneral>("AcBalanceGeneral");
    }
    TFrmRepBalanceGeneral* screen = nullptr;
};

TEST_P(BalanceTest, TodayTakesTheFreshSnapshotsAndYesterdayTheOlderRows) {
    const report::ReportData& today = show(screen);
    EXPECT_TRUE(messages.texts.isEmpty());  // no payables nor receivables is no failure
    EXPECT_EQ(rowsOf(today, "FDMercancias", {"Nombre", "ValorM"}), (QStringList{"Abarrotes|30", "Sin foto|"}));
    // Asset 3 has lost six of its twelve months: 1,200 - 1,000 x 6 / 12 = 700. A life of zero
    // gives the resale value instead of a division by zero.
    EXPECT_EQ(rowsOf(today, "FDActivos", {"Id", "Valor"}), (QStringList{"1|200", "2|200", "3|700", "4|1200"}));
    EXPECT_EQ(rowsOf(today, "FDBancos", {"Banco", "SaldoM"}),
              QStringList{"Banorte|300"});  // the largest Id, not the latest date
    EXPECT_EQ(rowsOf(today, "FDPasivos", {"Nombre", "SaldoM"}), QStringList{"Préstamo|900"});
    EXPECT_EQ(rowsOf(today, "FDCuentasXPagarXCobrar", {"SaldoXPagar", "SaldoXCobrar"}), QStringList{"0|0"});
    EXPECT_EQ(today.variable("FechaRep").toString(), "17/May/2024");

    // Going back a day leaves out asset 4, bought on the 17th. The liability is still listed, but
    // its balance is blank because its history row is from the 17th.
    screen->BalanceFecha->setSelectedDate(QDate(2024, 5, 16));
    const report::ReportData& yesterday = show(screen);
    EXPECT_EQ(rowsOf(yesterday, "FDMercancias", {"Nombre", "ValorM"}), (QStringList{"Abarrotes|12", "Sin foto|"}));
    EXPECT_EQ(rowsOf(yesterday, "FDActivos", {"Id"}), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(rowsOf(yesterday, "FDPasivos", {"SaldoM"}), QStringList{""});
    // No row at all, unlike the "0|0" of today: nothing was stored for that day.
    EXPECT_EQ(rowsOf(yesterday, "FDCuentasXPagarXCobrar", {"SaldoXPagar"}), QStringList{});
}

// A family's stock and the open receivables worth more than a column holds:
// the report opens without an error and shows those figures empty.
TEST_P(BalanceTest, SnapshotSumsPastTheLimitAreShownEmpty) {
    // The stock is worth about 2.4 x 10^15, which needs 16 whole digits, although the cost itself
    // fits.
    addProduct(2, "Vitrina", {{"Familia", 2}, {"Costo", 99999999999999.0}, {"Existencia", 24}});
    // Each balance fits alone, but together they make 1,200,000,000,000,000. The payables beside
    // them still show 0, so one figure too large does not blank the other.
    ctx->cnn().insert("tbl_app_credito", {{"cliente", 1}, {"saldo", 600000000000000.0}});
    ctx->cnn().insert("tbl_app_credito", {{"cliente", 2}, {"saldo", 600000000000000.0}});
    const report::ReportData& data = show(screen);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(rowsOf(data, "FDMercancias", {"Nombre", "ValorM"}), (QStringList{"Abarrotes|30", "Sin foto|"}));
    EXPECT_EQ(rowsOf(data, "FDCuentasXPagarXCobrar", {"SaldoXPagar", "SaldoXCobrar"}), QStringList{"0|"});
}

TEST_P(BalanceTest, AFailedPayablesSnapshotIsReportedAndTheReportGoesOn) {
    // The skip leaves the test at once, so the trigger below is never sent to the other engine.
    if (engine() != db::Engine::SQLite) GTEST_SKIP() << "the failing write is set up with a SQLite trigger";
    // The trigger makes the report's own write of payables and receivables fail. That ends in one
    // message, and the stock figures are still filled in.
    ctx->cnn().exec(
        "CREATE TRIGGER no_hist BEFORE INSERT ON Tbl_Hist_CuentasXPagarXCobrar BEGIN SELECT RAISE(ABORT, 'no'); END");
    const report::ReportData& data = show(screen);
    EXPECT_EQ(messages.texts, QStringList{"Atención! No hay cuentas por pagar ni por cobrar"});
    EXPECT_EQ(rowsOf(data, "FDMercancias", {"ValorM"}), (QStringList{"30", ""}));
}

// The two suites are instantiated separately, so a new fixture in this place needs its own line to
// run.
MORVA_ON_BOTH_ENGINES(FinanceReportsTest);
MORVA_ON_BOTH_ENGINES(BalanceTest);

}  // namespace
}  // namespace morva::reports::test
