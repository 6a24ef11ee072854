#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "pos/reports/RepVentas.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

class DailySalesReportTest : public ReportsTest {
protected:
    void SetUpWithDatabase() override {
        ReportsTest::SetUpWithDatabase();
        addFamily(1, "Abarrotes");
        addProduct(7501, "Arroz", {{"Familia", 1}});
        ctx->cnn().insert("tbl_app_almacenes", {{"Id", 3}, {"Almacen", "Bodega"}});
        // The range is 16 to 17 May 2024 (the clock's day).
        addNote(1, "2024-05-16 00:00:00",
                {{"Total", 100}, {"EfectivoPagado", 100}, {"Almacen", 0}, {"Mercadotecnia", "Radio"}});
        addNote(2, "2024-05-17 23:59:59", {{"Total", 50}, {"Tarjeta", 50}, {"Almacen", 3}});
        addNote(3, "2024-05-18 00:00:00", {{"Total", 70}, {"Almacen", 0}});
        const QVariantMap arroz{{"Codigo", 7501}, {"Nombre", "Arroz"}, {"Cantidad", 1}, {"Iva", 16}};
        addLine("2024-05-16 00:00:00",
                with(arroz, {{"Subtotal", 100}, {"PrecioSIVA", 86.2069}, {"TotalIVA", 13.79}, {"Almacen", 0}}));
        addLine("2024-05-17 23:59:59",
                with(arroz, {{"Subtotal", 50}, {"PrecioSIVA", 43.1034}, {"TotalIVA", 6.9}, {"Almacen", 3}}));
        addLine("2024-05-18 00:00:00", with(arroz, {{"Subtotal", 70}, {"Almacen", 0}}));
    }

    TFrmRepVentas* openRange() {
        auto* screen = open<TFrmRepVentas>("AcVentasDia");
        screen->fecha1->setSelectedDate(QDate(2024, 5, 16));
        return screen;
    }
};

TEST_P(DailySalesReportTest, GeneralCountsTheWholeLastDayAndFiltersTheMainStock) {
    auto* screen = openRange();
    const report::ReportData& todos = show(screen);
    EXPECT_EQ(rowsOf(todos, "FDVVentasDia", {"dia", "mes", "venta", "numeroclientes", "TotEfectivo", "TotTarjeta"}),
              (QStringList{"16|5|100|1|100|", "17|5|50|1||50"}));
    EXPECT_EQ(rowsOf(todos, "FDVentas", {"nombre", "total"}), QStringList{"Abarrotes|150"});
    EXPECT_EQ(rowsOf(todos, "FDTop20", {"codigo", "producto", "total", "Fam"}), QStringList{"7501|Arroz|2|1"});
    EXPECT_EQ(rowsOf(todos, "FDPromedioCliente", {"promedio"}), QStringList{"75"});
    EXPECT_EQ(rowsOf(todos, "FDPromedioClientes", {"fecha2", "compras"}),
              (QStringList{"16/05/2024|1", "17/05/2024|1"}));
    EXPECT_EQ(rowsOf(todos, "FDMercadotecnia", {"mercadotecnia", "totalventas"}), QStringList{"Radio|1"});

    screen->CmbAlmacenes->setCurrentText("Principal");
    const report::ReportData& principal = show(screen);
    EXPECT_EQ(rowsOf(principal, "FDVVentasDia", {"dia", "venta"}), QStringList{"16|100"});
    EXPECT_EQ(rowsOf(principal, "FDVentas", {"nombre", "total"}), QStringList{"Abarrotes|100"});
}

TEST_P(DailySalesReportTest, ExcludedDataKeepsItsDatasets) {
    auto* screen = openRange();
    screen->ChkFamilias->setChecked(true);
    screen->ChkTop20->setChecked(true);
    screen->ChkMercadotecnia->setChecked(true);
    const report::ReportData& data = show(screen);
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
    EXPECT_TRUE(screen->Parametros->isHidden());
    const report::ReportData& iva = show(screen);
    EXPECT_EQ(rowsOf(iva, "DSDesglose", {"dia", "IVA", "venta", "totaldesiva"}),
              (QStringList{"16|16|86.2069|13.79", "17|16|43.1034|6.9"}));
    EXPECT_EQ(iva.variable("usuario"), "Todos");

    screen->RbDesgloseIVAProducto->setChecked(true);
    EXPECT_EQ(rowsOf(show(screen), "DSIVAPorP", {"Codigo", "Producto", "CantidadTotal", "SumaIVA", "SumaImporte"}),
              QStringList{"7501|Arroz|2|20.69|150"});
}

MORVA_ON_BOTH_ENGINES(DailySalesReportTest);

}  // namespace
}  // namespace morva::reports::test
