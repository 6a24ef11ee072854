/*
 * Checks the daily report for a range of two days: cash and credit sales, layaways, their
 * payments, cancellations and sales per product. The single test seeds one case for each rule,
 * such as a note without lines, a credit note, another cashier's note and a cancelled older sale.
 * It then reads the datasets for one cashier and finally widens the filter to all users.
 */
#include <QCalendarWidget>
#include <QComboBox>

#include "pos/reports/RepDiario.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

class DailyReportTest : public ReportsTest {};

TEST_P(DailyReportTest, TheDaysSalesLayawaysPaymentsAndCancellations) {
    addUser(ctx->cnn(), 3, "otra", "clave", "Otra Cajera");
    addCustomer(10, "Cliente Mayorista");
    addFamily(1, "Abarrotes");
    addProduct(7501, "Arroz", {{"Familia", 1}});
    addNote(1, "2024-01-05 09:00:00", {{"Total", 100}, {"EfectivoPagado", 100}, {"Cliente", 10}});
    addNote(2, "2024-01-06 10:00:00", {{"Total", 40}});  // no lines
    addNote(3, "2024-01-06 11:00:00", {{"Total", 300}, {"Credito", true}, {"EfectivoPagado", 50}, {"Tarjeta", 20}});
    // Belongs to the second cashier, so it must stay out until the filter is changed to all users
    // at the end.
    addNote(4, "2024-01-06 12:00:00", {{"Total", 9}, {"Usuario", 3}});
    const QVariantMap arroz{{"Codigo", 7501}, {"Nombre", "Arroz"}, {"Precio", 50}};
    addLine("2024-01-05 09:00:00", with(arroz, {{"Saldo", 1}, {"Cantidad", 2}, {"Subtotal", 100}}));
    addLine("2024-01-06 11:00:00", with(arroz, {{"Saldo", 3}, {"Cantidad", 6}, {"Subtotal", 300}}));
    ctx->cnn().insert("tbl_app_saldosapartados", {{"Id", 1},
                                                  {"Fecha", "2024-01-05 13:00:00"},
                                                  {"Total", 500},
                                                  {"Efectivo", 100},
                                                  {"Usuario", 2},
                                                  {"Cliente", 10}});
    // Two payments that differ only in their type. Just the "Abono" one is expected in the
    // payments dataset.
    for (const char* tipo : {"Abono", "Liquidacion"})
        ctx->cnn().insert("tbl_app_saldospagosapartados", {{"Apartado", 1},
                                                           {"Fecha", "2024-01-06 13:00:00"},
                                                           {"Tipo", tipo},
                                                           {"Abonado", 100},
                                                           {"Usuario", 2},
                                                           {"Cliente", 10}});
    // The sale itself dates from before the range, but its cancellation falls inside it. It is
    // listed all the same, so FechaCancelacion decides, not Fecha.
    ctx->cnn().insert("tbl_app_saldoscanceladas", {{"Id", 7},
                                                   {"Fecha", "2023-12-29 10:00:00"},
                                                   {"Total", 80},
                                                   {"Usuario", 2},
                                                   {"FechaCancelacion", "2024-01-06 09:00:00"},
                                                   {"Motivo", "Error"}});

    auto* screen = open<TFrmRepDiario>("AcRepDiario");
    ASSERT_EQ(screen->CmbUsuarios->currentText(), "Cajero Uno");
    screen->fecha1->setSelectedDate(QDate(2024, 1, 5));
    screen->fecha2->setSelectedDate(QDate(2024, 1, 6));
    const report::ReportData& cajero = show(screen);
    EXPECT_EQ(cajero.variable("Rango"), "Del 05//Ene/2024 al 06//Ene/2024");
    // Note 2 has no lines yet must keep its row, with the line fields and the customer blank. Note
    // 3 is on credit and appears in the next dataset instead.
    EXPECT_EQ(rowsOf(cajero, "DSVentasContado", {"Saldo", "NomCliente", "Cantidad"}),
              (QStringList{"1|Cliente Mayorista|2", "||"}));
    EXPECT_EQ(rowsOf(cajero, "DSVentasCredito", {"Saldo", "Cantidad"}), QStringList{"3|6"});
    // No cheque amount was written, so the sum is blank and not 0.
    EXPECT_EQ(rowsOf(cajero, "DSTotalCred", {"totefe", "tottarjeta", "totcheque"}), QStringList{"50|20|"});
    EXPECT_EQ(rowsOf(cajero, "DSApartados", {"NomCliente", "Total"}), QStringList{"Cliente Mayorista|"});
    EXPECT_EQ(rowsOf(cajero, "DSTotApartados", {"totefe"}), QStringList{"100"});
    // TotalAde shows the 500 of the layaway, not the 100 paid in.
    EXPECT_EQ(rowsOf(cajero, "DSPAgosApartados", {"Tipo", "TotalAde", "NomCliente"}),
              QStringList{"Abono|500|Cliente Mayorista"});
    EXPECT_EQ(rowsOf(cajero, "FdCancelaciones", {"Id", "Motivo"}), QStringList{"7|Error"});
    // Only the cash line counts, 2 units for 100. The 6 units sold on credit are not added to the
    // product.
    QStringList perProduct = rowsOf(cajero, "FDVentasFamilia", {"Codigo", "Cantidad", "SubTotalVentas", "NomFamilia"});
    perProduct.sort();  // the note without lines groups apart, first or last by engine
    EXPECT_EQ(perProduct, (QStringList{"7501|2|100|Abarrotes", "|||"}));
    // No credit payments exist here. A sum over no rows still returns one row, with an empty
    // value, hence one blank string and not an empty list.
    EXPECT_EQ(rowsOf(cajero, "DSTotalesPAgosCreditos", {"TotalPagado"}), QStringList{""});

    screen->CmbUsuarios->setCurrentIndex(0);  // Todos
    // The three are notes 1, 2 and 4. The credit note stays out for all users too.
    EXPECT_EQ(rowsOf(show(screen), "DSVentasContado", {"Id"}).size(), 3);
}

MORVA_ON_BOTH_ENGINES(DailyReportTest);

}  // namespace
}  // namespace morva::reports::test
