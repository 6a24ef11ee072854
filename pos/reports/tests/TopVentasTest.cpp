/*
 * Checks the rows and the order of a sales ranking report against a catalogue of five products.
 * The set-up stores prices and costs that give a gain, a loss and a zero price; each test opens
 * the screen, lets show() build the data and compares rows joined with "|". Nothing after a bar
 * means the product is listed without a value.
 */
#include <QCheckBox>

#include "pos/reports/RepTopVentas.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

class TopVentasTest : public ReportsTest {
protected:
    void SetUpWithDatabase() override {
        ReportsTest::SetUpWithDatabase();
        addProduct(1, "Tres", {{"Precio1", 3}, {"Costo", 2}});
        addProduct(2, "Cero", {{"Precio1", 0}, {"Costo", 5}});
        addProduct(3, "Pérdida", {{"Precio1", 10}, {"Costo", 12}});
        addProduct(4, "Mitad", {{"Precio1", 10}, {"Costo", 5}});
        addProduct(5, "Sin venta", {{"Precio1", 10}, {"Costo", 9}});
    }
};

TEST_P(TopVentasTest, RangeWithoutSalesRanksTheWholeCatalogueWithEmptyMeasures) {
    auto* screen = open<TFrmRepTopVentas>("AcRepTopVentas");
    const report::ReportData& data = show(screen);
    const QStringList measures{"Id", "CantidadVendidos", "TotalGanancia", "TotalVendido"};
    const QStringList empty{"1|||", "2|||", "3|||", "4|||", "5|||"};
    EXPECT_EQ(rowsOf(data, "DSCantVendidos", measures), empty);
    EXPECT_EQ(rowsOf(data, "DSTopVentas", measures), empty);
    // The profit ranking stays without rows until ChkGan is ticked, yet it must still have its
    // columns.
    EXPECT_EQ(rowsOf(data, "DSTopGanancia", measures), QStringList{});
    EXPECT_GE(data.dataSet("DSTopGanancia")->fieldIndex("Nombre"), 0);
    // Profit is price less cost and the percentage is taken on the price: 3 - 2 = 1, and 1 / 3
    // gives 33.3333. The percentage sets the order, so product 2 (price 0, counted as 0) comes
    // before product 3 at -20.
    EXPECT_EQ(rowsOf(data, "DsTopVentasGananciasporcentaje", {"Id", "GananciaTot", "PorcentajeGanancia"}),
              (QStringList{"4|5|50", "1|1|33.3333", "5|1|10", "2|-5|0", "3|-2|-20"}));
}

TEST_P(TopVentasTest, RankingsOfTheRangeWithTheProfitOneWhenAsked) {
    addLine("2024-05-17 09:00:00", {{"Codigo", 1}, {"Cantidad", 5}, {"Subtotal", 15}, {"Costo", 2}});
    addLine("2024-05-17 09:00:00", {{"Codigo", 3}, {"Cantidad", 1}, {"Subtotal", 10}, {"Costo", 12}});
    addLine("2024-05-17 09:00:00", {{"Codigo", 4}, {"Cantidad", 2}, {"Subtotal", 20}, {"Costo", 5}});
    // The last second of the day and a quotation both count. The line's cost is 0 against 5 in the
    // catalogue, so the profit of 0 expected below comes from the line.
    addLine("2024-05-17 23:59:59",
            {{"Codigo", 2}, {"Cantidad", 1}, {"Subtotal", 0}, {"Costo", 0}, {"Tipo", "Cotizacion"}});
    // Midnight of the next day is outside the range, so product 5 stays empty.
    addLine("2024-05-18 00:00:00", {{"Codigo", 5}, {"Cantidad", 9}, {"Subtotal", 90}, {"Costo", 9}});

    auto* screen = open<TFrmRepTopVentas>("AcRepTopVentas");
    screen->ChkGan->setChecked(true);
    const report::ReportData& data = show(screen);
    EXPECT_EQ(rowsOf(data, "DSCantVendidos", {"Id", "CantidadVendidos"}),
              (QStringList{"1|5", "4|2", "2|1", "3|1", "5|"}));
    EXPECT_EQ(rowsOf(data, "DSTopVentas", {"Id", "TotalVendido"}), (QStringList{"4|20", "1|15", "3|10", "2|0", "5|"}));
    // Profit is the subtotal less quantity times cost: 20 - 2 * 5 = 10 for product 4.
    EXPECT_EQ(rowsOf(data, "DSTopGanancia", {"Id", "TotalGanancia"}),
              (QStringList{"4|10", "1|5", "2|0", "3|-2", "5|"}));
}

MORVA_ON_BOTH_ENGINES(TopVentasTest);

}  // namespace
}  // namespace morva::reports::test
