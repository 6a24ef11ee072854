/*
 * Runs the restock, stock, shrinkage, expiry and adjustment reports and compares the rows of their
 * data sets with hand-worked results. The products in a test usually share a base set of values
 * and differ in one respect, so a wrong row points to the rule that failed. Screens that need a
 * selection are first run without one to check the message, then again with their list ticked.
 * Options stay set between runs on the same screen, so the order of the steps matters.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include "pos/reports/CheckList.h"
#include "pos/reports/RangeStockReports.h"
#include "pos/reports/RepInventarios.h"
#include "pos/reports/RepResurtido.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

// Uses the list's own box for selecting everything, so the tests also rely on that box ticking the
// entries.
void tickAll(CheckList* list) { list->all()->setChecked(true); }

class StockReportsTest : public ReportsTest {};

TEST_P(StockReportsTest, RestockListsWhatIsAtItsMinimumWithTheSuggestedPurchase) {
    addSupplier(1, "Bimbo");
    addFamily(1, "Abarrotes");
    // Stock equal to the minimum already counts as due. Each later product changes this base just
    // enough to be left out: no maximum, type 3, type 5, or stock of 6 above the minimum of 5.
    const QVariantMap limits{{"Proveedor", 1}, {"Familia", 1}, {"Existencia", 5}, {"Minimo", 5}, {"Maximo", 12}};
    addProduct(1, "Pan", limits);
    addProduct(2, "Sin maximo", with(limits, {{"Maximo", 0}, {"Existencia", 0}}));
    addProduct(3, "Despensa", with(limits, {{"TipoProducto", 3}}));
    addProduct(4, "Flete", with(limits, {{"TipoProducto", 5}}));
    addProduct(5, "Sobrado", with(limits, {{"Existencia", 6}}));
    // The three lines fall within 7 days, within 30 days and beyond 90 days, so each statistics
    // column has its own expected sum.
    addLine("2024-05-15 09:00:00", {{"Codigo", 1}, {"Cantidad", 2}, {"Tipo", "Devolucion"}});
    addLine("2024-04-27 09:00:00", {{"Codigo", 1}, {"Cantidad", 3}});
    addLine("2024-01-01 09:00:00", {{"Codigo", 1}, {"Cantidad", 100}});

    auto* screen = open<TFrmRepResurtido>("AcResurtido");
    show(screen);
    EXPECT_EQ(messages.texts,
              QStringList{"Por favor selecciona los proveedores o familias que deseas mostrar. Gracias!"});

    tickAll(screen->LstProveedores);
    const QStringList fields{"Id", "CompraSug", "nombreprov", "Ventas7d", "Ventas30d", "Ventas90d"};
    // The suggested purchase fills up to the maximum: 12 - 5 = 7. The sales columns stay 0 until
    // the statistics are asked for.
    EXPECT_EQ(rowsOf(show(screen), "FDResurtido", fields), QStringList{"1|7|Bimbo|0|0|0"});
    screen->ChkEstadisticas->setChecked(true);
    // The Devolucion of 2 counts too: 2 in 7 days, then 2 + 3 = 5 in 30 and 90. The 100 of January
    // is too old for any column.
    EXPECT_EQ(rowsOf(show(screen), "FDResurtido", fields), QStringList{"1|7|Bimbo|2|5|5"});

    screen->PageControl1->setCurrentIndex(1);
    show(screen);
    // The suppliers ticked on the other tab do not count for this one, so the request is refused
    // again.
    EXPECT_EQ(messages.texts.size(), 2);  // the family tab has nothing ticked
    tickAll(screen->LstFamilias);
    screen->RbMinimo->setChecked(true);
    // Filling to the minimum gives 5 - 5 = 0, yet the product is still listed. On the family tab
    // nombreprov carries the family name.
    EXPECT_EQ(rowsOf(show(screen), "FDResurtido", {"Id", "CompraSug", "nombreprov"}), QStringList{"1|0|Abarrotes"});
}

TEST_P(StockReportsTest, StockInTheMainStockByFamilyOrSupplier) {
    addFamily(1, "Abarrotes");
    addSupplier(1, "Bimbo");
    // Products 4 and 5 have stock but are a type 3 product and an inactive one, so no case below
    // may list them.
    const QVariantMap base{{"Familia", 1}, {"Proveedor", 1}, {"Costo", 116}};
    addProduct(1, "Negativo", with(base, {{"Existencia", -2}, {"Grabable", true}}));
    addProduct(2, "Cero", with(base, {{"Existencia", 0}}));
    addProduct(3, "Positivo", with(base, {{"Existencia", 4}}));
    addProduct(4, "Paquete", with(base, {{"Existencia", 4}, {"TipoProducto", 3}}));
    addProduct(5, "Retirado", with(base, {{"Existencia", 4}, {"Inactivo", true}}));

    auto* screen = open<TFrmRepInventarios>("AcInventarios");
    // Set before the report runs, because the SinIVA column is worked out with this rate.
    ctx->conf().ConfIVA = 16;
    show(screen);
    EXPECT_EQ(messages.texts, QStringList{"Por favor selecciona una familia, gracias!"});
    tickAll(screen->LstFamilias);

    struct Case {
        bool porProveedor, sinCeros, sinNegativos;
        QStringList ids;
    };
    // Leaving out zeros differs by grouping: by family the negative product 1 stays, by supplier
    // it goes as well. Leaving out negatives also drops the zero product in both.
    for (const Case& c : {Case{false, false, false, {"1", "2", "3"}}, Case{false, true, false, {"1", "3"}},
                          Case{false, false, true, {"3"}}, Case{true, true, false, {"3"}},
                          Case{true, false, false, {"1", "2", "3"}}, Case{true, false, true, {"3"}}}) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.porProveedor).arg(c.sinCeros).arg(c.sinNegativos).toStdString());
        // Qt ignores unchecking the checked button of an exclusive group, so both are set and the
        // one turned on makes the switch.
        screen->RbPorProveedor->setChecked(c.porProveedor);
        screen->RbPorFamilia->setChecked(!c.porProveedor);
        screen->Chk0->setChecked(c.sinCeros);
        screen->ChkNegativo->setChecked(c.sinNegativos);
        EXPECT_EQ(rowsOf(show(screen), c.porProveedor ? "DSXProveedor" : "FDInventarios", {"Id"}), c.ids);
        EXPECT_EQ(screen->lastDocument().pages.empty(), false);
    }
    // The last case left the supplier grouping on, so only the two filters need clearing.
    screen->Chk0->setChecked(false);
    screen->ChkNegativo->setChecked(false);
    // Only product 1 is Grabable, so its cost of 116 loses the 16 percent: 116 / 1.16 = 100. The
    // others keep 116.
    EXPECT_EQ(rowsOf(show(screen), "DSXProveedor", {"Id", "provnom", "SinIVA"}),
              (QStringList{"1|Bimbo|100", "2|Bimbo|116", "3|Bimbo|116"}));
}

TEST_P(StockReportsTest, StockInOneWarehouse) {
    addFamily(1, "Abarrotes");
    addSupplier(1, "Bimbo");
    // Both products have 9 in the main stock, a figure that must not show up in a report of one
    // warehouse.
    addProduct(1, "Con fila", {{"Familia", 1}, {"Proveedor", 1}, {"Existencia", 9}});
    addProduct(2, "Sin fila", {{"Familia", 1}, {"Proveedor", 1}, {"Existencia", 9}});
    ctx->cnn().insert("tbl_app_almacenes", {{"Id", 3}, {"Almacen", "Bodega"}});
    ctx->cnn().insert("tbl_app_existencias", {{"Producto", 1}, {"Almacen", 3}, {"Existencia", 4}});

    auto* screen = open<TFrmRepInventarios>("AcInventarios");
    tickAll(screen->LstFamilias);
    EXPECT_FALSE(screen->CmbAlmacenes->isEnabled());
    screen->RbAlmacen->setChecked(true);
    EXPECT_TRUE(screen->CmbAlmacenes->isEnabled());
    show(screen);
    // The warehouse list starts with nothing chosen, and the report is refused until one is.
    EXPECT_EQ(messages.texts, QStringList{"Por favor selecciona un almacén. Gracias!"});

    screen->CmbAlmacenes->setCurrentIndex(0);
    // Product 2 has no row for this warehouse and appears with an empty stock, not 0. Leaving out
    // zeros removes it too.
    EXPECT_EQ(rowsOf(show(screen), "FDInventarios", {"Id", "Existencia", "NomFamilia"}),
              (QStringList{"1|4|Abarrotes", "2||Abarrotes"}));
    screen->Chk0->setChecked(true);
    EXPECT_EQ(rowsOf(show(screen), "FDInventarios", {"Id"}), QStringList{"1"});
    screen->Chk0->setChecked(false);
    screen->RbPorProveedor->setChecked(true);
    // By supplier, a product without a row for the warehouse is missing even with the zero filter
    // off.
    EXPECT_EQ(rowsOf(show(screen), "DSXProveedor", {"Id", "Existencia", "provnom"}), QStringList{"1|4|Bimbo"});
}

TEST_P(StockReportsTest, ShrinkageExpiryAndAdjustmentsOfTheRange) {
    addFamily(1, "Abarrotes");
    addSupplier(1, "Bimbo");
    addProduct(1, "Arroz", {{"Familia", 1}, {"Proveedor", 1}});
    // One row in the last second of the day and one at the next midnight test the upper end of the
    // range: only the first may be reported.
    for (const char* fecha : {"2024-05-17 23:59:59", "2024-05-18 00:00:00"}) {
        ctx->cnn().insert("tbl_app_kardexinventariofisico", {{"Saldo", 1},
                                                             {"Codigo", 1},
                                                             {"Nombre", "Arroz"},
                                                             {"Cantidad", 3},
                                                             {"Existencia", 5},
                                                             {"Diferencia", -2},
                                                             {"Costo", 10},
                                                             {"Total", -20},
                                                             {"Fecha", fecha}});
        ctx->cnn().insert("tbl_app_caducidades", {{"Producto", 1}, {"Lote", fecha}, {"Caducidad", fecha}});
    }
    // The two adjustments have different costs, so the plain average of costs differs from one
    // weighted by quantity.
    for (double cantidad : {2.0, -5.0})
        ctx->cnn().insert("tbl_app_kardexajustes", {{"Codigo", 1},
                                                    {"Nombre", "Arroz"},
                                                    {"Cantidad", cantidad},
                                                    {"Costo", cantidad > 0 ? 10 : 20},
                                                    {"Fecha", "2024-05-17 08:00:00"}});

    // The shrinkage template comes from the program folder, whatever the company's copy says.
    const QString company = home() + "/Norte/";
    QDir().mkpath(company + "Reportes");
    QFile broken(company + "Reportes/Mermas.xml");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // This is not valid XML, so reading the company's copy would show up as a failure or a
    // message.
    broken.write("<no");
    broken.close();

    auto* mermas = open<TFrmRepMermas>("AcRepMermas");
    ctx->session().useCompany("Norte");
    EXPECT_EQ(rowsOf(show(mermas), "FDMermas", {"Codigo", "Diferencia", "NomFamilia"}), QStringList{"1|-2|Abarrotes"});
    EXPECT_TRUE(messages.texts.isEmpty());

    auto* caducidades = open<TFrmRepCaducidades>("AcRepCaducidades");
    EXPECT_EQ(rowsOf(show(caducidades), "DSCaducidades", {"Lote", "NomFamilia", "NomProveedor"}),
              QStringList{"2024-05-17 23:59:59|Abarrotes|Bimbo"});

    auto* ajustes = open<TFrmRepAjustesPorFecha>("AcRepAjustesPorFecha");
    const report::ReportData& data = show(ajustes);
    // The quantities net to 2 - 5 = -3 and the cost is the plain average (10 + 20) / 2 = 15. The
    // money is summed line by line, 2 x 10 - 5 x 20 = -80, and is not -3 x 15.
    EXPECT_EQ(
        rowsOf(data, "DSAjustes", {"NomFamilia2", "Codigo", "TotalAjustes", "PromedioCosto", "TotalAjustadoDinero"}),
        QStringList{"Abarrotes|1|-3|15|-80"});
    // The range left as the screen opened it covers one whole day, down to its last second.
    EXPECT_EQ(data.variable("Fecha1").toString(), "17/05/2024 00:00:00");
    EXPECT_EQ(data.variable("Fecha2").toString(), "17/05/2024 23:59:59");
}

MORVA_ON_BOTH_ENGINES(StockReportsTest);

}  // namespace
}  // namespace morva::reports::test
