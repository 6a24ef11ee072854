/*
 * Tests the credit reports with sales notes, instalments and payments dated around the fixed day
 * 2024-05-17. Each test stores its rows, opens a screen by its action and compares the data set
 * that `show` fills. Instalments and payments point to their sale by `Documento`, the note's
 * number. `addInstalment` writes customer 10 on every row, so a test that expects a customer name
 * has to store that customer itself.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>

#include "pos/reports/CheckList.h"
#include "pos/reports/RepPagosCreditos.h"
#include "pos/reports/RepSaldosClientes.h"
#include "pos/reports/RepSeguimientoCreditos.h"
#include "pos/reports/RepVentasGananciasCobranza.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

// Ends in a space so that a time can be appended to form a timestamp.
const QString kToday = QStringLiteral("2024-05-17 ");

class CreditReportsTest : public ReportsTest {
protected:
    // `Cantidad` is fixed at 100 and `saldo` is set apart from it; the two aren't checked against
    // each other. A settlement date is stored only when given, otherwise the column is left out of
    // the insert.
    void addInstalment(int documento, double saldo, const QString& vence, bool pagado = false,
                       const QString& liquidada = {}) {
        QVariantMap row{{"cliente", 10},   {"Documento", documento},       {"Cantidad", 100},
                        {"saldo", saldo},  {"Fecha", kToday + "08:00:00"}, {"fechavencimiento", vence},
                        {"Pagado", pagado}};
        if (!liquidada.isEmpty()) row.insert("FechaLiquidacion", liquidada);
        ctx->cnn().insert("tbl_app_credito", row);
    }
};

// Of three instalments the paid one, with balance 0, is left out even before ticking, which gives
// 2. Ticking the due-date box then cuts off after the day in `Fecha`, left at its default, so the
// one due on the 18th goes too.
TEST_P(CreditReportsTest, BalancesDueByTheChosenDay) {
    addSeller(5, "Vendedora Ana");
    addCustomer(10, "Cliente Mayorista");
    addNote(1, kToday + "08:00:00", {{"Cliente", 10}, {"Vendedor", 5}, {"Credito", true}, {"Factura", "A1"}});
    addInstalment(1, 100, "2024-05-17 00:00:00");
    addInstalment(1, 100, "2024-05-18 00:00:00");
    addInstalment(1, 0, "2024-05-16 00:00:00", true);

    auto* screen = open<TFrmRepSaldosClientes>("AcSaldosClientes");
    const QStringList fields{"fechavencimiento", "Nombre", "Factura", "NomVendedor"};
    EXPECT_EQ(rowsOf(show(screen), "FDSaldosClientes", fields).size(), 2);

    screen->ChkPorVencimiento->setChecked(true);
    ASSERT_TRUE(screen->Fecha->isEnabled());
    EXPECT_EQ(rowsOf(show(screen), "FDSaldosClientes", {"Nombre", "Factura", "NomVendedor"}),
              QStringList{"Cliente Mayorista|A1|Vendedora Ana"});
}

// The sale gives rows just as a payment does: 3 instalments x (1 sale + 2 payments) = 9 rows, 3
// with 300 and 6 with 100. Summing `Pago` over this data set would count each amount once per
// instalment.
TEST_P(CreditReportsTest, FollowUpPairsTheSaleAndEachPaymentWithEveryInstalment) {
    addCustomer(10, "Cliente Mayorista");
    addNote(1, kToday + "08:00:00", {{"Cliente", 10}, {"Credito", true}, {"Total", 300}, {"Cambio", 0}});
    for (int i = 0; i < 3; ++i) addInstalment(1, 100, "2024-06-17 00:00:00");
    ctx->cnn().insert("tbl_app_saldoscredito",
                      {{"Id", 1}, {"Fecha", kToday + "12:00:00"}, {"Cliente", 10}, {"InfoExtra", "Abono"}});
    for (int i = 0; i < 2; ++i)
        ctx->cnn().insert("tbl_app_kardexcredito", {{"Saldo", 1},
                                                    {"Documento", 1},
                                                    {"Cantidad", 100},
                                                    {"Efectivo", 100},
                                                    {"Fecha", kToday + "12:00:00"},
                                                    {"Usuario", 2},
                                                    {"Cliente", 10}});

    auto* screen = open<TFrmRepSeguimientoCreditos>("AcRepSeguimientoCred");
    const QStringList rows = rowsOf(show(screen), "DSSeguimiento", {"Nota", "Pago", "InfoExtraDato", "NomCliente"});
    EXPECT_EQ(rows.count("1|300||Cliente Mayorista"), 3);
    EXPECT_EQ(rows.count("1|100|Abono|Cliente Mayorista"), 6);
    EXPECT_EQ(rows.size(), 9);

    screen->Rbxvencimiento->setChecked(true);  // none settled yet
    EXPECT_EQ(rowsOf(show(screen), "DSSeguimiento", {"Nota"}), QStringList{});

    auto* pagos = open<TFrmRepPagosCreditos>("ReportePagosCreditos");
    // Here the instalments don't multiply the rows: 2 payment lines give 2 rows.
    EXPECT_EQ(rowsOf(show(pagos), "DSPagosCredito", {"Documento", "Cantidad", "NomCliente"}),
              (QStringList{"1|100|Cliente Mayorista", "1|100|Cliente Mayorista"}));
}

// Note 1 is a cash sale and counts at its own time: 116 - 80 = 36. Note 2 was sold on credit in
// April but settled today at 11:00, so it counts now: 2 x (116 - 80) = 72. Note 3 is still owed
// and is absent.
TEST_P(CreditReportsTest, CollectionsCountCashOnTheSaleAndCreditOnTheSettlement) {
    addSeller(5, "Vendedora Ana");
    addProduct(7501, "Arroz");
    addNote(1, kToday + "09:00:00", {{"Vendedor", 5}, {"Total", 116}});
    addNote(2, "2024-04-10 09:00:00", {{"Vendedor", 5}, {"Total", 232}, {"Credito", true}});
    addNote(3, kToday + "09:00:00", {{"Vendedor", 5}, {"Total", 50}, {"Credito", true}});
    addLine(kToday + "09:00:00", {{"Saldo", 1}, {"Codigo", 7501}, {"Cantidad", 1}, {"Precio", 116}, {"Costo", 80}});
    addLine("2024-04-10 09:00:00", {{"Saldo", 2}, {"Codigo", 7501}, {"Cantidad", 2}, {"Precio", 116}, {"Costo", 80}});
    addInstalment(2, 0, "2024-05-10 00:00:00", true, kToday + "11:00:00");
    addInstalment(3, 50, "2024-06-10 00:00:00");

    auto* screen = open<TFrmRepVentasGananciasCobranza>("AcRepVentasGananciasCob");
    show(screen);
    EXPECT_EQ(messages.texts, QStringList{"Por favor selecciona los vendedores que deseas, gracias!"});
    screen->LstVendedores->all()->setChecked(true);
    EXPECT_EQ(rowsOf(show(screen), "DSVentasCobranza", {"Id", "FechaLiq", "Ganancia", "NomVendedor"}),
              (QStringList{"1|2024-05-17 09:00:00|36|Vendedora Ana", "2|2024-05-17 11:00:00|72|Vendedora Ana"}));
    EXPECT_EQ(screen->lastData().variable("Fecha1"), "17/05/2024");
}

MORVA_ON_BOTH_ENGINES(CreditReportsTest);

}  // namespace
}  // namespace morva::reports::test
