/*
 * Checks the profit, supplier, seller and commission reports against rows worked out by hand. A
 * test plants sale lines, notes or credits in the database, opens its screen through openOn, which
 * pins the dates, then sets buttons and calls show() again for each variant. The expected strings
 * join the columns with a bar in the order of the field list given to rowsOf, so the two must be
 * changed together. Next to the data that should count lie decoys, such as a quotation or a line
 * of the next day, that a wrong filter would add to the totals.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>

#include "pos/reports/CheckList.h"
#include "pos/reports/RepComVendedores.h"
#include "pos/reports/RepVentasProveedor.h"
#include "pos/reports/RepVentasXFamilia.h"
#include "pos/reports/RepVentasXVendedor.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

const QDate kDay(2024, 3, 10);

class ProfitReportsTest : public ReportsTest {
protected:
    // Puts every calendar and date picker of the screen on kDay, so a range with a start and an
    // end shrinks to that one day. A screen that lacks one of the two widget classes just gives an
    // empty loop. The word template before findChildren is required because the type of screen
    // depends on the template parameter.
    template <class Screen>
    Screen* openOn(const QString& action) {
        Screen* screen = open<Screen>(action);
        for (auto* calendar : screen->template findChildren<QCalendarWidget*>()) calendar->setSelectedDate(kDay);
        for (auto* picker : screen->template findChildren<QDateEdit*>()) picker->setDate(kDay);
        return screen;
    }
};

TEST_P(ProfitReportsTest, GananciasCountsPricedSaleLinesOfTheRangeWithAndBeforeVat) {
    addFamily(1, "Abarrotes");
    addSupplier(3, "La Costeña");
    addSeller(5, "Ana");
    addProduct(7501, "Arroz 1kg", {{"Familia", 1}, {"Proveedor", 3}, {"CodigoProveedor", "AR-1"}});
    const QVariantMap line{{"Codigo", 7501}, {"Nombre", "Arroz 1kg"}, {"Cantidad", 2},
                           {"Precio", 116},  {"PrecioSIVA", 100},     {"Iva", 16},
                           {"Costo", 80},    {"Subtotal", 232},       {"Vendedor", 5}};
    // Of these four lines only the first counts: it falls in the last second of the day, the
    // second at midnight of the next, the third has no price and the fourth is a quotation.
    // Letting the second in would turn the row into 4|464|144.
    addLine("2024-03-10 23:59:59", line);
    addLine("2024-03-11 00:00:00", line);
    addLine("2024-03-10 12:00:00", with(line, {{"Precio", 0}, {"PrecioSIVA", 0}, {"Subtotal", 0}}));
    addLine("2024-03-10 12:00:00", with(line, {{"Tipo", "Cotizacion"}}));

    auto* screen = openOn<TFrmRepVentasXFamilia>("AcVentasFamilia");
    const QStringList fields{"vendidos", "total", "ganancia", "codigo", "CodigodeProveedor", "producto", "familia"};
    // Profit is the subtotal less the cost of the units sold: 232 - 2 x 80 = 72.
    EXPECT_EQ(rowsOf(show(screen), "FDVentasFamilia", fields), QStringList{"2|232|72|7501|AR-1|Arroz 1kg|Abarrotes"});

    // Before VAT the total is 2 x 100 = 200, but the profit is the 72 from above divided by 1.16,
    // which gives 62.069, and not 200 - 160 = 40.
    screen->RbAntesIva->setChecked(true);
    EXPECT_EQ(rowsOf(show(screen), "FDVentasFamilia", fields),
              QStringList{"2|200|62.069|7501|AR-1|Arroz 1kg|Abarrotes"});

    screen->RbProveedor->setChecked(true);
    // The totals are expected back at 232 and 72, so the figures before VAT must not carry over
    // from the previous choice. Detail and summary are read from the same show(), which ties them
    // to one run.
    const report::ReportData& proveedor = show(screen);
    EXPECT_EQ(rowsOf(proveedor, "FDVentasProveedor", {"vendidos", "total", "ganancia", "NomFamilia", "Proveedor"}),
              QStringList{"2|232|72|Abarrotes|La Costeña"});
    EXPECT_EQ(rowsOf(proveedor, "DSResumenProveedores", {"vendidos", "total", "ganancia", "Proveedor"}),
              QStringList{"2|232|72|La Costeña"});

    screen->RbVendedor->setChecked(true);
    EXPECT_EQ(
        rowsOf(show(screen), "DSGanXVendedor", {"vendidos", "ganancia", "Codigovendedor", "Vendedor", "producto"}),
        QStringList{"2|72|5|Ana|Arroz 1kg"});
    // The rows alone would not reveal a wrong layout, so the template picked for the seller view
    // is checked by name.
    EXPECT_EQ(screen->request()->templateName, "GananciasXVendedor");
}

TEST_P(ProfitReportsTest, SupplierReportNeedsSuppliersAndGivesARowPerPrice) {
    addSupplier(1, "Bimbo");
    addSupplier(2, "Lala");
    addProduct(7501, "Pan", {{"Proveedor", 2}});  // the line keeps the supplier it was sold under
    const QVariantMap pan{{"Codigo", 7501}, {"Nombre", "Pan"}, {"Cantidad", 1}, {"Costo", 60}, {"Proveedor", 1}};
    // One unit sold at 100 and two at 110 must stay apart as 1|100 and 2|220 instead of merging
    // into 3|320.
    addLine("2024-03-10 09:00:00", with(pan, {{"Precio", 100}, {"Subtotal", 100}}));
    addLine("2024-03-10 10:00:00", with(pan, {{"Precio", 110}, {"Subtotal", 110}}));
    addLine("2024-03-10 11:00:00", with(pan, {{"Precio", 110}, {"Subtotal", 110}}));
    addLine(
        "2024-03-10 11:00:00",
        {{"Codigo", 7502}, {"Nombre", "Leche"}, {"Cantidad", 1}, {"Precio", 20}, {"Subtotal", 20}, {"Proveedor", 2}});
    // Quotations sit in a table of their own: this row must be missing from the sales view and be
    // the sole row of the quotation view. It sets no Costo, hence the empty last column there.
    ctx->cnn().insert("tbl_app_kardexcotizaciones", {{"Codigo", 7503},
                                                     {"Nombre", "Pastel"},
                                                     {"Cantidad", 1},
                                                     {"Precio", 300},
                                                     {"Subtotal", 300},
                                                     {"Proveedor", 1},
                                                     {"Fecha", "2024-03-10 12:00:00"}});

    auto* screen = openOn<TRepVentasProveedor>("AcVentasxProveedor");
    show(screen);
    // value(0) gives an empty string when no message was recorded, so the comparison fails instead
    // of reading past the end of the list.
    EXPECT_EQ(messages.texts.value(0), "Por favor selecciona los proveedores que deseas, gracias!");
    EXPECT_EQ(screen->lastData().dataSet("FDVentasXProveedor"), nullptr);

    screen->LstProveedores->list()->item(0)->setCheckState(Qt::Checked);  // Bimbo
    const QStringList fields{"codigo", "producto", "vendidos", "totaldinero", "proveedornom", "Precio", "Costo"};
    EXPECT_EQ(rowsOf(show(screen), "FDVentasXProveedor", fields),
              (QStringList{"7501|Pan|1|100|Bimbo|100|60", "7501|Pan|2|220|Bimbo|110|60"}));
    EXPECT_EQ(screen->lastData().variable("tipo"), "Ventas");
    EXPECT_EQ(screen->lastData().variable("Fecha1"), "10/Mar/2024");

    screen->RbCotizaciones->setChecked(true);
    EXPECT_EQ(rowsOf(show(screen), "FDVentasXProveedor", fields), QStringList{"7503|Pastel|1|300|Bimbo|300|"});
    EXPECT_EQ(screen->lastData().variable("tipo"), "Cotizaciones");
}

TEST_P(ProfitReportsTest, SalesPerSellerNeedSellersAndCanKeepNewCustomersOnly) {
    addSeller(1, "Ana");
    addSeller(2, "Beto");
    addCustomer(10, "Cliente Viejo");
    addCustomer(11, "Cliente Nuevo");
    // This note lies outside the day shown and is never listed, yet it makes customer 10 an old
    // customer for the ChkNuevos check below.
    addNote(1, "2024-02-01 10:00:00", {{"Cliente", 10}, {"Vendedor", 1}, {"Total", 50}});
    addNote(2, "2024-03-10 10:00:00", {{"Cliente", 10}, {"Vendedor", 1}, {"Total", 100}});
    addNote(3, "2024-03-10 11:00:00", {{"Cliente", 11}, {"Vendedor", 2}, {"Total", 200}, {"Credito", true}});
    addNote(4, "2024-03-10 12:00:00", {{"Cliente", 11}, {"Vendedor", 2}, {"Total", 300}});
    // Both lines belong to credit note 3, and their commissions of 5 add up to the 10 in Sumcot.
    // Notes 2 and 4 have no lines, so their Sumcot stays blank.
    for (int i = 0; i < 2; ++i) addLine("2024-03-10 11:00:00", {{"Saldo", 3}, {"Comision", 5}, {"Subtotal", 100}});

    auto* screen = openOn<TFrmRepVentasXVendedor>("AcVentasVendedor");
    show(screen);
    EXPECT_EQ(messages.texts, QStringList{"Por favor selecciona los vendedores que deseas, gracias!"});
    EXPECT_EQ(screen->lastData().dataSet("FDVentasXVendedor"), nullptr);

    screen->LstVendedores->all()->setChecked(true);
    const QStringList fields{"id", "cliente", "clienteId", "Vendedor", "Sumcot", "TipoNota"};
    EXPECT_EQ(rowsOf(show(screen), "FDVentasXVendedor", fields),
              (QStringList{"2|Cliente Viejo|10|Ana||Contado", "4|Cliente Nuevo|11|Beto||Contado",
                           "3|Cliente Nuevo|11|Beto|10|Credito"}));
    EXPECT_EQ(screen->lastData().variable("Fecha1"), "10/03/2024");

    // Customer 11 keeps both notes although note 3 precedes note 4, so it takes a note before the
    // range to make a customer old. RbOp2 also turns the order of these two from 4, 3 into 3, 4.
    screen->ChkNuevos->setChecked(true);
    screen->RbOp2->setChecked(true);
    EXPECT_EQ(rowsOf(show(screen), "FDVentasXVendedor", fields),
              (QStringList{"3|Cliente Nuevo|11|Beto|10|Credito", "4|Cliente Nuevo|11|Beto||Contado"}));
    EXPECT_EQ(screen->request()->templateName, "VentasXVendedorOrden2");
}

TEST_P(ProfitReportsTest, PaidOnlyCommissionsWaitForTheLastInstalmentAndSummariseTheSameNotes) {
    addFamily(1, "Abarrotes");
    addProduct(7501, "Arroz", {{"Familia", 1}});
    addSeller(1, "Ana");
    const QVariantMap line{{"Codigo", 7501}, {"Cantidad", 1}, {"Vendedor", 1}};
    addLine("2024-03-10 09:00:00", with(line, {{"Saldo", 1}, {"Comision", 5}, {"Subtotal", 100}, {"Total", 100}}));
    addLine("2024-03-10 10:00:00", with(line, {{"Saldo", 2}, {"Comision", 7}, {"Subtotal", 200}, {"Total", 200}}));
    // Vendedor 0 means no seller here, so this line must stay out of the notes and of the family
    // summary.
    addLine("2024-03-10 11:00:00", with(line, {{"Saldo", 3}, {"Comision", 9}, {"Subtotal", 50}, {"Vendedor", 0}}));
    // Two of the three instalments of note 2 are paid, so a filter satisfied by a single paid row
    // would release its commission too early.
    for (bool pagado : {true, true, false})
        ctx->cnn().insert("tbl_app_credito",
                          {{"cliente", 10}, {"Cantidad", 66.67}, {"Documento", 2}, {"Pagado", pagado}});

    auto* screen = openOn<TFrmRepComVendedores>("ActRepComisionesVendedores");
    const QStringList notes{"vendedor", "NomVendedor", "Saldo", "totalComision", "totalnota"};
    const QStringList families{"vendedor", "NomFamilia", "totalComision", "totalnotas", "Cantidad"};
    const report::ReportData& todas = show(screen);
    EXPECT_EQ(rowsOf(todas, "FdComVendedores", notes), (QStringList{"1|Ana|1|5|100", "1|Ana|2|7|200"}));
    // The summary has to add up exactly the notes listed above: commission 5 + 7 = 12, total 100 +
    // 200 = 300, two units.
    EXPECT_EQ(rowsOf(todas, "DsResumenFamilias", families), QStringList{"1|Abarrotes|12|300|2"});

    // Note 1 has no credit rows and counts as paid, while the open instalment holds note 2 back.
    // The summary must shrink in step to 5|100|1.
    screen->RadioButton2->setChecked(true);
    const report::ReportData& pagadas = show(screen);
    EXPECT_EQ(rowsOf(pagadas, "FdComVendedores", notes), QStringList{"1|Ana|1|5|100"});
    EXPECT_EQ(rowsOf(pagadas, "DsResumenFamilias", families), QStringList{"1|Abarrotes|5|100|1"});

    // Settles the last instalment behind the open screen, so the next show() has to read the table
    // again for note 2 to return.
    ctx->cnn().exec("update tbl_app_credito set Pagado = :pagado", {{"pagado", true}});
    EXPECT_EQ(rowsOf(show(screen), "FdComVendedores", notes), (QStringList{"1|Ana|1|5|100", "1|Ana|2|7|200"}));
}

MORVA_ON_BOTH_ENGINES(ProfitReportsTest);

}  // namespace
}  // namespace morva::reports::test
