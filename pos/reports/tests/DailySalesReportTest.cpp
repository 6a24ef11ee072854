/*
 * Checks the daily sales report: totals per day, sales per family, the top products, averages,
 * marketing and the two VAT breakdowns. The fixture seeds three sales around the edges of a
 * two-day range, and openRange opens the screen on that range. Tests that need more data add it
 * under other note numbers and read date ranges that avoid the seeded days. Within a test the same
 * screen is shown again after each change of filter, and the rows are compared as text joined with
 * bars.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMap>
#include <QRadioButton>

#include "pos/reports/RepVentas.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

class DailySalesReportTest : public ReportsTest {
protected:
    void SetUpWithDatabase() override {
        // The base set-up has to run first, because the helpers below write through the connection
        // in ctx.
        ReportsTest::SetUpWithDatabase();
        addFamily(1, "Abarrotes");
        addProduct(7501, "Arroz", {{"Familia", 1}});
        ctx->cnn().insert("tbl_app_almacenes", {{"Id", 3}, {"Almacen", "Bodega"}});
        // The range is 16 to 17 May 2024 (the clock's day).
        addNote(1, "2024-05-16 00:00:00",
                {{"Total", 100}, {"EfectivoPagado", 100}, {"Almacen", 0}, {"Mercadotecnia", "Radio"}});
        addNote(2, "2024-05-17 23:59:59", {{"Total", 50}, {"Tarjeta", 50}, {"Almacen", 3}});
        addNote(3, "2024-05-18 00:00:00", {{"Total", 70}, {"Almacen", 0}});
        // Prices include 16 percent VAT: 100 / 1.16 gives 86.2069 before tax, and 50 / 1.16 gives
        // 43.1034.
        const QVariantMap arroz{{"Codigo", 7501}, {"Nombre", "Arroz"}, {"Cantidad", 1}, {"Iva", 16}};
        addLine("2024-05-16 00:00:00",
                with(arroz, {{"Subtotal", 100}, {"PrecioSIVA", 86.2069}, {"TotalIVA", 13.79}, {"Almacen", 0}}));
        addLine("2024-05-17 23:59:59",
                with(arroz, {{"Subtotal", 50}, {"PrecioSIVA", 43.1034}, {"TotalIVA", 6.9}, {"Almacen", 3}}));
        addLine("2024-05-18 00:00:00", with(arroz, {{"Subtotal", 70}, {"Almacen", 0}}));
    }

    // Moves only the start of the range. The end stays on the clock's day, the 17th, so a change
    // of the fixed clock would shift these results.
    TFrmRepVentas* openRange() {
        auto* screen = open<TFrmRepVentas>("AcVentasDia");
        screen->fecha1->setSelectedDate(QDate(2024, 5, 16));
        return screen;
    }
};

TEST_P(DailySalesReportTest, GeneralCountsTheWholeLastDayAndFiltersTheMainStock) {
    auto* screen = openRange();
    const report::ReportData& todos = show(screen);
    // Each note paid in one way, so the other payment column is blank. The 70 of the 18th must not
    // appear.
    EXPECT_EQ(rowsOf(todos, "FDVVentasDia", {"dia", "mes", "venta", "numeroclientes", "TotEfectivo", "TotTarjeta"}),
              (QStringList{"16|5|100|1|100|", "17|5|50|1||50"}));
    EXPECT_EQ(rowsOf(todos, "FDVentas", {"nombre", "total"}), QStringList{"Abarrotes|150"});
    // The total here is a quantity, 1 + 1 units, not an amount. The last column is the family's
    // number.
    EXPECT_EQ(rowsOf(todos, "FDTop20", {"codigo", "producto", "total", "Fam"}), QStringList{"7501|Arroz|2|1"});
    // Average per note: (100 + 50) / 2.
    EXPECT_EQ(rowsOf(todos, "FDPromedioCliente", {"promedio"}), QStringList{"75"});
    EXPECT_EQ(rowsOf(todos, "FDPromedioClientes", {"fecha2", "compras"}),
              (QStringList{"16/05/2024|1", "17/05/2024|1"}));
    EXPECT_EQ(rowsOf(todos, "FDMercadotecnia", {"mercadotecnia", "totalventas"}), QStringList{"Radio|1"});

    // "Principal" stands for warehouse 0, which has no row in the warehouse table of this fixture.
    // Only note 1 was sold from it.
    screen->CmbAlmacenes->setCurrentText("Principal");
    const report::ReportData& principal = show(screen);
    EXPECT_EQ(rowsOf(principal, "FDVVentasDia", {"dia", "venta"}), QStringList{"16|100"});
    EXPECT_EQ(rowsOf(principal, "FDVentas", {"nombre", "total"}), QStringList{"Abarrotes|100"});
}

// Every column of every dataset over a range of two months: 23 codes sold
// (one without a product), products without a family or whose family has no
// row, sales of a second user, and rows of another type or outside the range.
TEST_P(DailySalesReportTest, GeneralPinsEveryDatasetAndTheUserFilter) {
    addUser(ctx->cnn(), 3, "cajero2", "x", "Cajero Dos");
    addFamily(2, QStringLiteral("L\u00e1cteos"));
    for (int code = 101; code <= 122; ++code) {
        // Codes 101 to 110 go to family 1 and 111 to 120 to family 2. 121 has no family, and 122
        // points to family 5, which was never added.
        const QVariant familia = code <= 110   ? QVariant(1)
                                 : code <= 120 ? QVariant(2)
                                 : code == 122 ? QVariant(5)
                                               : QVariant();
        addProduct(code, QStringLiteral("P%1").arg(code), {{"Familia", familia}});
    }
    // Values in more win over the defaults, so a sale can change its user, type or even its date,
    // which is otherwise 30 April.
    const auto sell = [&](int code, double cantidad, double subtotal, const QVariantMap& more = {}) {
        addLine("2024-04-30 12:00:00",
                with({{"Codigo", code}, {"Nombre", "x"}, {"Cantidad", cantidad}, {"Subtotal", subtotal}}, more));
    };
    const QMap<int, double> quantities{{105, 5}, {117, 3}};
    for (int code = 101; code <= 122; ++code) {
        // Each code sells one unit except 105 and 117. The extra 0.25 per sale makes the amount
        // differ from ten times the quantity, so a mix-up of the two columns shows.
        const double cantidad = quantities.value(code, 1);
        sell(code, cantidad, 10 * cantidad + 0.25);
    }
    // This code has no product record. It must still count in the totals and appear in the top
    // list with a blank name.
    sell(999, 4, 40.25);
    // Brings code 121 to 3 units, level with 117, and is the only line of the second user.
    sell(121, 2, 20, {{"Usuario", 3}, {"Fecha", "2024-05-02 23:59:59"}});
    // Neither of these two may count: one is of another type, the other lies one second past the
    // range. Their 50 units would put them at the head of the top list.
    sell(101, 50, 500, {{"Tipo", "Devolucion"}});
    sell(102, 50, 500, {{"Fecha", "2024-05-03 00:00:00"}});

    addNote(11, "2024-04-30 10:00:00",
            {{"Total", 100},
             {"EfectivoPagado", 100},
             {"SubTotal", 86.21},
             {"TotalIVA", 13.79},
             {"Mercadotecnia", "Radio"}});
    // One note split over three means of payment, 30 + 10 + 10.5 = 50.5, which is also its
    // subtotal plus taxes, 48.5 + 1.5 + 0.5.
    addNote(12, "2024-04-30 18:00:00",
            {{"Total", 50.5},
             {"Tarjeta", 30},
             {"Cheque", 10},
             {"Dolares", 10.5},
             {"SubTotal", 48.5},
             {"TotalIEPS", 1.5},
             {"TotalISH", 0.5},
             {"Usuario", 3},
             {"Mercadotecnia", "Radio"}});
    addNote(13, "2024-05-01 09:00:00", {{"Total", 20}, {"Monedero", 20}, {"Mercadotecnia", "Volante"}});
    addNote(14, "2024-05-02 23:59:59", {{"Total", 7}, {"EfectivoPagado", 7}, {"Usuario", 3}});
    // A quotation inside the range and a sale just after it. Both carry "Radio", so either would
    // show in the marketing figures if it were let in.
    addNote(15, "2024-05-01 12:00:00", {{"Total", 999}, {"Tipo", "Cotizacion"}, {"Mercadotecnia", "Radio"}});
    addNote(16, "2024-05-03 00:00:00", {{"Total", 999}, {"Mercadotecnia", "Radio"}});

    auto* screen = open<TFrmRepVentas>("AcVentasDia");
    screen->fecha1->setSelectedDate(QDate(2024, 4, 30));
    screen->fecha2->setSelectedDate(QDate(2024, 5, 2));
    const QStringList perDay{"dia",         "mes",        "ano",       "venta",      "numeroclientes",
                             "TotEfectivo", "TotTarjeta", "TotCheque", "TotDolares", "TotSubTotal",
                             "TotIVA",      "TotIEPS",    "TotISH",    "TotMonedero"};
    const QStringList top{"codigo", "producto", "total", "Fam"};
    const QStringList marketing{"mercadotecnia", "totalventas"};

    const report::ReportData& todos = show(screen);
    // 30 April joins notes 11 and 12: 100 + 50.5 = 150.5, with a subtotal of 86.21 + 48.5 =
    // 134.71. The rows follow the full date, so day 30 comes before day 1.
    EXPECT_EQ(rowsOf(todos, "FDVVentasDia", perDay),
              (QStringList{"30|4|2024|150.5|2|100|30|10|10.5|134.71|13.79|1.5|0.5|", "1|5|2024|20|1|||||||||20",
                           "2|5|2024|7|1|7||||||||"}));
    // Family 1 sold 14 units in ten sales: 140 + 10 x 0.25 = 142.5. The two blank names are
    // separate groups: 70.5 from codes 121 and 999, which have no family, and 10.25 from code 122,
    // whose family has no row.
    EXPECT_EQ(rowsOf(todos, "FDVentas", {"nombre", "total"}),
              (QStringList{"Abarrotes|142.5", QStringLiteral("L\u00e1cteos|122.5"), "|70.5", "|10.25"}));
    // Ties on the quantity go by code; the last three codes of quantity 1 fall out.
    EXPECT_EQ(rowsOf(todos, "FDTop20", top),
              (QStringList{"105|P105|5|1", "999||4|",      "117|P117|3|2", "121|P121|3|",  "101|P101|1|1",
                           "102|P102|1|1", "103|P103|1|1", "104|P104|1|1", "106|P106|1|1", "107|P107|1|1",
                           "108|P108|1|1", "109|P109|1|1", "110|P110|1|1", "111|P111|1|2", "112|P112|1|2",
                           "113|P113|1|2", "114|P114|1|2", "115|P115|1|2", "116|P116|1|2", "118|P118|1|2"}));
    // (150.5 + 20 + 7) / 4 notes.
    EXPECT_EQ(rowsOf(todos, "FDPromedioCliente", {"promedio"}), QStringList{"44.375"});
    EXPECT_EQ(rowsOf(todos, "FDPromedioClientes", {"fecha2", "compras"}),
              (QStringList{"30/04/2024|2", "01/05/2024|1", "02/05/2024|1"}));
    EXPECT_EQ(rowsOf(todos, "FDMercadotecnia", marketing), (QStringList{"Radio|2", "Volante|1"}));
    // The dataset above counts notes, this one adds up their totals: for "Radio", 2 notes and 100
    // + 50.5.
    EXPECT_EQ(rowsOf(todos, "FDMercadotecniaxcantidad", marketing), (QStringList{"Radio|150.5", "Volante|20"}));

    // The user filter leaves the marketing datasets whole.
    screen->CmbUsuarios->setCurrentText("Cajero Dos");
    const report::ReportData& cajero = show(screen);
    // Only notes 12 and 14 belong to this user. 1 May has no sale of theirs and gets no row, not
    // even one with zeros.
    EXPECT_EQ(rowsOf(cajero, "FDVVentasDia", perDay),
              (QStringList{"30|4|2024|50.5|1||30|10|10.5|48.5||1.5|0.5|", "2|5|2024|7|1|7||||||||"}));
    EXPECT_EQ(rowsOf(cajero, "FDVentas", {"nombre", "total"}), QStringList{"|20"});
    EXPECT_EQ(rowsOf(cajero, "FDTop20", top), QStringList{"121|P121|2|"});
    // (50.5 + 7) / 2 notes.
    EXPECT_EQ(rowsOf(cajero, "FDPromedioCliente", {"promedio"}), QStringList{"28.75"});
    EXPECT_EQ(rowsOf(cajero, "FDPromedioClientes", {"fecha2", "compras"}),
              (QStringList{"30/04/2024|1", "02/05/2024|1"}));
    EXPECT_EQ(rowsOf(cajero, "FDMercadotecnia", marketing), (QStringList{"Radio|2", "Volante|1"}));
    EXPECT_EQ(rowsOf(cajero, "FDMercadotecniaxcantidad", marketing), (QStringList{"Radio|150.5", "Volante|20"}));
}

// A sale a day from 10 to 19 May, written in date order, then two written
// last: one dated back to the 12th, one to the last second of the 9th.
TEST_P(DailySalesReportTest, ASaleDatedBackCountsOnItsDayOnly) {
    const QVariantMap arroz{{"Codigo", 7501}, {"Nombre", "Arroz"}, {"Cantidad", 1}};
    const auto sell = [&](int id, const QString& fecha, int total) {
        addNote(id, fecha, {{"Total", total}});
        addLine(fecha, with(arroz, {{"Saldo", id}, {"Subtotal", total}}));
    };
    // The total equals the day of the month, so a wrong sum tells which day slipped in. Days 10 to
    // 19 also need no leading zero in the date text.
    for (int day = 10; day <= 19; ++day) sell(day, QStringLiteral("2024-05-%1 12:00:00").arg(day), day);
    // Note numbers and order of writing no longer follow the dates from here on, so a range
    // derived from either would miss this sale or take in the wrong ones.
    sell(21, "2024-05-12 15:00:00", 5);
    // One second before 10 May. Its 1000 would stand out at once in the case that covers only the
    // 10th.
    sell(22, "2024-05-09 23:59:59", 1000);

    // The 12th adds up to 12 + 5 = 17 over two notes. With the 13th the family reaches 17 + 13 =
    // 30 and the product 3 units.
    const struct {
        int from;
        int to;
        QStringList perDay;  // dia|venta|numeroclientes
        QString family;
        QString top;
    } cases[] = {{12, 12, {"12|17|2"}, "Abarrotes|17", "7501|Arroz|2|1"},
                 {12, 13, {"12|17|2", "13|13|1"}, "Abarrotes|30", "7501|Arroz|3|1"},
                 {10, 10, {"10|10|1"}, "Abarrotes|10", "7501|Arroz|1|1"}};
    auto* screen = open<TFrmRepVentas>("AcVentasDia");
    for (const auto& c : cases) {
        screen->fecha1->setSelectedDate(QDate(2024, 5, c.from));
        screen->fecha2->setSelectedDate(QDate(2024, 5, c.to));
        const report::ReportData& data = show(screen);
        EXPECT_EQ(rowsOf(data, "FDVVentasDia", {"dia", "venta", "numeroclientes"}), c.perDay) << c.from;
        EXPECT_EQ(rowsOf(data, "FDVentas", {"nombre", "total"}), QStringList{c.family}) << c.from;
        EXPECT_EQ(rowsOf(data, "FDTop20", {"codigo", "producto", "total", "Fam"}), QStringList{c.top}) << c.from;
    }
}

TEST_P(DailySalesReportTest, ExcludedDataKeepsItsDatasets) {
    auto* screen = openRange();
    // Ticking these boxes leaves the data out of the report.
    screen->ChkFamilias->setChecked(true);
    screen->ChkTop20->setChecked(true);
    screen->ChkMercadotecnia->setChecked(true);
    const report::ReportData& data = show(screen);
    // Families and top products shrink to one placeholder row with zeros, while the marketing
    // datasets below are simply empty.
    EXPECT_EQ(rowsOf(data, "FDVentas", {"nombre", "total"}), QStringList{"|0"});
    EXPECT_EQ(rowsOf(data, "FDTop20", {"codigo", "producto", "total", "Fam"}), QStringList{"0||0|0"});
    EXPECT_EQ(rowsOf(data, "FDMercadotecnia", {"mercadotecnia", "totalventas"}), QStringList{});
    EXPECT_EQ(rowsOf(data, "FDMercadotecniaxcantidad", {"mercadotecnia", "totalventas"}), QStringList{});
}

TEST_P(DailySalesReportTest, VatBreakdownsPerDayAndPerProduct) {
    auto* screen = openRange();
    screen->CmbAlmacenes->setCurrentText("Bodega");
    screen->RbDesgloseIVA->setChecked(true);
    EXPECT_FALSE(screen->CmbAlmacenes->isEnabled());
    EXPECT_EQ(screen->CmbAlmacenes->currentText(), "Todos");
    // isHidden looks at the group box itself. Testing for not visible would also pass when the
    // window around it had not been shown.
    EXPECT_TRUE(screen->Parametros->isHidden());
    const report::ReportData& iva = show(screen);
    // Both warehouses are included, which confirms that the earlier choice of "Bodega" no longer
    // filters.
    EXPECT_EQ(rowsOf(iva, "DSDesglose", {"dia", "IVA", "venta", "totaldesiva"}),
              (QStringList{"16|16|86.2069|13.79", "17|16|43.1034|6.9"}));
    EXPECT_EQ(iva.variable("usuario"), "Todos");

    screen->RbDesgloseIVAProducto->setChecked(true);
    // The two days merge into one product row: 13.79 + 6.9 = 20.69 of VAT and 100 + 50 = 150.
    EXPECT_EQ(rowsOf(show(screen), "DSIVAPorP", {"Codigo", "Producto", "CantidadTotal", "SumaIVA", "SumaImporte"}),
              QStringList{"7501|Arroz|2|20.69|150"});
}

MORVA_ON_BOTH_ENGINES(DailySalesReportTest);

}  // namespace
}  // namespace morva::reports::test
