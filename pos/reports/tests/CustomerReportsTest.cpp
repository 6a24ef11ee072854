/*
 * Checks three report screens, the simplified cash cut, the sales per customer and the extra data,
 * by comparing their dataset rows as text joined with bars. Each test writes notes and lines on
 * the fixed clock's day, opens a screen and calls show again after changing a control, so one set
 * of data serves several layouts. A blank between two bars stands for an empty field.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "pos/reports/RepCorteCajaSimplificado.h"
#include "pos/reports/RepDatosExtras.h"
#include "pos/reports/RepVentasPorCliente.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

// The fixed clock's day: the calendars open on it.
const QString kToday = QStringLiteral("2024-05-17 ");

class CustomerReportsTest : public ReportsTest {};

// Used where the order of the rows is not part of what is tested. The list is taken by value, so
// the caller's rows keep their order.
QStringList sorted(QStringList rows) {
    rows.sort();
    return rows;
}

TEST_P(CustomerReportsTest, SimplifiedCutOfOneUserLeavesThePerUserTotalsEmpty) {
    addUser(ctx->cnn(), 3, "otra", "clave", "Otra Cajera");
    addFamily(1, "Abarrotes");
    addProduct(7501, "Arroz", {{"Familia", 1}});
    const QVariantMap arroz{{"Codigo", 7501}, {"Nombre", "Arroz"}, {"Precio", 20}, {"PrecioEspecial", 0}};
    addLine(kToday + "09:00:00", with(arroz, {{"Cantidad", 2}, {"Subtotal", 40}}));
    // Same product at another price: the cut must keep it as a row of its own instead of adding it
    // to the 20 peso line.
    addLine(kToday + "09:30:00",
            with(arroz, {{"Precio", 18}, {"PrecioEspecial", 18}, {"Cantidad", 1}, {"Subtotal", 18}}));
    addLine(kToday + "10:00:00", with(arroz, {{"Cantidad", 3}, {"Subtotal", 60}, {"Usuario", 3}}));
    addNote(1, kToday + "09:30:00", {{"EfectivoPagado", 40}, {"Tarjeta", 18}});
    addNote(2, kToday + "10:00:00", {{"EfectivoPagado", 60}, {"Usuario", 3}});

    auto* screen = open<TFrmRepCorteCajaSimplificado>("AcCorteSimplificado");
    // The screen opens on one user, not on all of them, so the first cut below must leave out user
    // 3.
    ASSERT_EQ(screen->CmbUsuarios->currentText(), "Cajero Uno");
    const QStringList products{"Codigo", "precio", "Especial", "Cant", "Total", "NomFam"};
    const QStringList users{"IdUsuario", "NUsuario", "SumaTotal"};
    const QStringList payments{"Efectivo", "Tarjeta", "Cheque"};
    const report::ReportData& one = show(screen);
    EXPECT_EQ(rowsOf(one, "FDCorteCajaSimplificado", products),
              (QStringList{"7501|20|0|2|40|Abarrotes", "7501|18|18|1|18|Abarrotes"}));
    EXPECT_EQ(rowsOf(one, "DSTotalUsuarios", users), QStringList{});
    // An empty list of rows does not tell whether the dataset still has its columns, so the field
    // is looked up separately.
    EXPECT_GE(one.dataSet("DSTotalUsuarios")->fieldIndex("SumaTotal"), 0);
    EXPECT_EQ(rowsOf(one, "DSMETODOSPAGO", payments), QStringList{"40|18|"});
    EXPECT_EQ(one.variable("Usuario"), "Cajero Uno");
    EXPECT_EQ(one.variable("Fecha"), "Del 17/05/2024 00:00 Al 17/05/2024 23:59");

    screen->CmbUsuarios->setCurrentIndex(0);
    const report::ReportData& todos = show(screen);
    // With all users, the lines at price 20 merge across cashiers: 2 + 3 units and 40 + 60 give 5
    // and 100. The line at 18 stays apart.
    EXPECT_EQ(rowsOf(todos, "FDCorteCajaSimplificado", products),
              (QStringList{"7501|20|0|5|100|Abarrotes", "7501|18|18|1|18|Abarrotes"}));
    EXPECT_EQ(rowsOf(todos, "DSTotalUsuarios", users), (QStringList{"2|Cajero Uno|58", "3|Otra Cajera|60"}));
    EXPECT_EQ(rowsOf(todos, "DSMETODOSPAGO", payments), QStringList{"100|18|"});
    EXPECT_EQ(todos.variable("Usuario"), "Todos");

    // The box removes the totals per user even though all users are still selected.
    screen->ChkUsuarios->setChecked(true);
    EXPECT_EQ(rowsOf(show(screen), "DSTotalUsuarios", users), QStringList{});
}

TEST_P(CustomerReportsTest, SalesPerCustomerInItsFourLayouts) {
    ctx->cnn().insert("tbl_app_categoriasclientes", {{"Id", 1}, {"Nombre", "Mayoristas"}});
    addCustomer(10, "Ana", {{"Categoria", 1}, {"RFC", "AAA010101AAA"}});
    addCustomer(11, "Beto");
    addCustomer(12, "Sin Notas");
    addFamily(1, "Abarrotes");
    addProduct(7501, "Arroz", {{"Familia", 1}});
    addNote(1, kToday + "09:00:00", {{"Cliente", 10}, {"Total", 100}});
    addNote(2, kToday + "10:00:00", {{"Cliente", 11}, {"Total", 50}});
    // A note without a customer. It is missing from the first two layouts but shows up with a
    // blank customer in the family and detail ones.
    addNote(3, kToday + "11:00:00", {{"Total", 30}});
    const QVariantMap arroz{{"Codigo", 7501}, {"Nombre", "Arroz"}, {"Cantidad", 1}};
    addLine(kToday + "09:00:00", with(arroz, {{"Saldo", 1}, {"Precio", 100}, {"Subtotal", 100}}));
    addLine(kToday + "11:00:00", with(arroz, {{"Saldo", 3}, {"Precio", 30}, {"Subtotal", 30}}));

    auto* screen = open<TFrmRepVentasPorCliente>("AcVentasCliente");
    // Customers without notes are left out here. Beto has no category, which comes out as 0 with a
    // blank name.
    EXPECT_EQ(rowsOf(show(screen), "FDVentasXCliente",
                     {"ClienteId", "Cliente", "CompraTotal", "Categoria", "NomCategoria", "RFC"}),
              (QStringList{"11|Beto|50|0||", "10|Ana|100|1|Mayoristas|AAA010101AAA"}));

    screen->ChkMensual->setChecked(true);
    // Unlike the previous layout, this one also lists the customer who bought nothing, with blank
    // month, year and total.
    EXPECT_EQ(rowsOf(show(screen), "DSVentasxMes", {"id", "ClienteNom", "mes", "ano", "sumtotal"}),
              (QStringList{"10|Ana|5|2024|100", "11|Beto|5|2024|50", "12|Sin Notas|||"}));

    screen->ChkFamilia->setChecked(true);
    const report::ReportData& familia = show(screen);
    // These amounts come from the lines, tied to a customer through the note number in Saldo. Note
    // 2 has no lines, so Beto is absent. After sorting, the blank customer comes last because a
    // bar sorts after digits.
    EXPECT_EQ(sorted(rowsOf(familia, "DSPorFamilia", {"cliente", "NomCliente", "NomFamilia", "Total"})),
              (QStringList{"10|Ana|Abarrotes|100", "||Abarrotes|30"}));
    // The leading space belongs to the expected text, as the comparison is exact.
    EXPECT_EQ(familia.variable("fecharep"), " Del 17/May/2024 Al 17/May/2024");

    screen->ChkDetallado->setChecked(true);
    EXPECT_EQ(sorted(rowsOf(show(screen), "DSDetallado",
                            {"Cliente", "NCliente", "Producto", "PromPrecio", "SumaCantidad", "Sumatotal"})),
              (QStringList{"10|Ana|Arroz|100|1|100", "||Arroz|30|1|30"}));
}

TEST_P(CustomerReportsTest, ExtraDataListsOnlyNotesWithAFilledField) {
    addNote(1, kToday + "09:00:00", {{"Total", 100}});
    addNote(2, kToday + "10:00:00", {{"Total", 50}});
    addNote(3, kToday + "11:00:00", {{"Total", 30}});
    ctx->cnn().insert("Tbl_App_SaldosDatosExtras", {{"Nota", 1}, {"Campo3", "Placas ABC-123"}});
    // A row whose field is an empty string counts as not filled, so note 2 is left out just like
    // note 3, which has no row at all.
    ctx->cnn().insert("Tbl_App_SaldosDatosExtras", {{"Nota", 2}, {"Campo1", ""}});

    auto* screen = open<TFrmRepDatosExtras>("AcRepDatosExtras");
    EXPECT_EQ(rowsOf(show(screen), "DSDatosExtras", {"Nota", "Total", "Campo3"}), QStringList{"1|100|Placas ABC-123"});
}

MORVA_ON_BOTH_ENGINES(CustomerReportsTest);

}  // namespace
}  // namespace morva::reports::test
