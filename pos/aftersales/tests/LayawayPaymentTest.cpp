/*
 * Drives the layaway service through deposits, pay-off, receipts and reprints, then reads the
 * tables, the shown messages and the report sink to see what a call left behind. A test first
 * creates a layaway whose initial deposit of 100 leaves a negative Cambio, the amount still owed.
 * A deposit must stay below that remainder; settling it in full goes through payOff(), which also
 * writes a sale note. Answers to the service's questions are queued in messages.answers before the
 * call that asks them.
 */
#include <gtest/gtest.h>

#include "pos/aftersales/layaways/LayawayTexts.h"
#include "pos/aftersales/tests/LayawayFixture.h"
#include "reporting/Primitives.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

namespace t = layaway_text;
using Kind = LayawayTender::Kind;
using LayawayPayment = LayawayTest;

// Runs refused deposits against one layaway of 2 × 500 with 100 paid, so 900 is owed. Exactly 900
// is refused as too large because the limit is strict. The wallet rows need a code, then an
// existing wallet, then enough balance: 450.01 misses the 450 held by one cent.
TEST_P(LayawayPayment, DepositsBelowTheRemainderOnlyAreStored) {
    struct Case {
        const char* amount;
        LayawayTender tender;
        QString message;  // empty: stored
    };
    const QList<Case> cases{
        {"900", {Kind::Efectivo, {}}, t::kAbonoMayor},
        {"900.01", {Kind::Efectivo, {}}, t::kAbonoMayor},
        {"0", {Kind::Efectivo, {}}, t::kAbonoInvalido},
        {"-5", {Kind::Efectivo, {}}, t::kAbonoInvalido},
        {"abc", {Kind::Efectivo, {}}, t::kAbonoInvalido},
        {"10", {Kind::Monedero, {}}, t::kSinMonedero},
        {"10", {Kind::Monedero, "MON999999"}, t::kMonederoNoExiste},
        {"450.01", {Kind::Monedero, "MON000123"}, t::kMonederoInsuficiente},
    };
    const int id = layaway(100, {{1, 2, 500}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        messages.texts.clear();
        EXPECT_FALSE(service().Abonar(id, c.amount, c.tender));
        EXPECT_EQ(messages.texts, QStringList{c.message});
    }
    // The single payment row is the 100 taken when the layaway was made.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldospagosapartados"), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Cambio FROM tbl_app_saldosapartados"), -900);
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_Monedero"), 450);
    EXPECT_TRUE(sink.previewed.empty());
}

// Walks the amounts through one layaway in sequence, so an accepted deposit lowers the remainder
// for the rows after it. 0.0001 is stored while 0.00001 counts as invalid. The 23-digit number
// still reads as an amount and fails against the remainder, whereas 1e29 is refused as invalid.
TEST_P(LayawayPayment, OnlyAPositiveAmountBelowTheRemainderIsDeposited) {
    const struct {
        const char* amount;
        QString refusal;  // empty: accepted
        double deposited = 0;
    } cases[] = {
        {"-50", t::kAbonoInvalido},
        {"0", t::kAbonoInvalido},
        {"-0", t::kAbonoInvalido},
        {"0.00001", t::kAbonoInvalido},
        {"nan", t::kAbonoInvalido},
        {"NaN", t::kAbonoInvalido},
        {"inf", t::kAbonoInvalido},
        {"+inf", t::kAbonoInvalido},
        {"infinity", t::kAbonoInvalido},
        {"1e29", t::kAbonoInvalido},
        {"12345678901234567890123", t::kAbonoMayor},
        {"0.0001", {}, 0.0001},
        {"+12.5", {}, 12.5},
        {"50", {}, 50},
    };
    const int id = layaway(100, {{1, 2, 500}});
    // Expected debt, kept in step with the accepted rows: -900 + 0.0001 + 12.5 + 50 ends at
    // -837.4999.
    double cambio = -900;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        messages.texts.clear();
        const int payments = count("SELECT COUNT(*) FROM tbl_app_saldospagosapartados");
        EXPECT_EQ(service().Abonar(id, c.amount, {Kind::Efectivo, {}}), c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            cambio += c.deposited;
            EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldospagosapartados"), payments + 1);
        } else {
            EXPECT_EQ(messages.texts, QStringList{c.refusal});
            EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldospagosapartados"), payments);
        }
        EXPECT_NEAR(value("SELECT Cambio FROM tbl_app_saldosapartados"), cambio, 1e-9);
    }
}

// The largest deposit in whole cents: 500 less the first 100 leaves 400, and 399.99 is accepted
// with -0.01 still owed. Abonado becomes 100 + 399.99 = 499.99, and the payment row carries the
// debt after the deposit, not before it.
TEST_P(LayawayPayment, OneCentBelowTheRemainderLeavesOneCentOwed) {
    const int id = layaway(100, {{1, 1, 500}});
    ASSERT_TRUE(service().Abonar(id, "399.99", {Kind::Efectivo, {}}));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(value("SELECT Cambio FROM tbl_app_saldosapartados"), -0.01);
    EXPECT_DOUBLE_EQ(value("SELECT Abonado FROM tbl_app_saldosapartados"), 499.99);
    // The layaway's first payment is in the same table, so the highest Id picks out the deposit
    // just stored.
    const QVariantMap last{{"id", value("SELECT MAX(Id) FROM tbl_app_saldospagosapartados")}};
    const auto pago = [&](const char* column) {
        return ctx->cnn().scalar(QString("SELECT %1 FROM tbl_app_saldospagosapartados WHERE Id = :id").arg(column),
                                 last);
    };
    EXPECT_EQ(pago("Tipo").toString(), "Abono");
    EXPECT_DOUBLE_EQ(pago("Efectivo").toDouble(), 399.99);
    EXPECT_DOUBLE_EQ(pago("Total").toDouble(), 399.99);
    EXPECT_DOUBLE_EQ(pago("Cambio").toDouble(), -0.01);
    EXPECT_TRUE(pago("Tarjeta").isNull());
    EXPECT_EQ(pago("Usuario").toInt(), 2);
    // The receipt is previewed (mode 2) with the customer's name alone.
    ASSERT_EQ(sink.previewed.size(), 1u);
    const QString page = report::describe(sink.previewed[0].document.pages[0]).join('\n');
    EXPECT_TRUE(page.contains("Abono Apartado"));
    EXPECT_TRUE(page.contains("Cliente: Ana Ruiz"));
}

// Builds the receipt twice from one card payment of 50. Of the fields checked, only cheque depends
// on payOff: 50 for a deposit, 0.000000001 for a pay-off. The odd constants differ only in far
// decimals, and EXPECT_DOUBLE_EQ, which allows four units in the last place, still tells
// 1.00000001 from 1.000000001.
TEST_P(LayawayPayment, ReceiptRowCarriesThePaymentAndTheListedConstants) {
    const int id = layaway(100, {{1, 1, 500}});
    ASSERT_TRUE(service().Abonar(id, "50", {Kind::Tarjeta, {}}));
    const qint64 pago = qint64(value("SELECT MAX(Id) FROM tbl_app_saldospagosapartados"));
    for (bool payOff : {false, true}) {
        const report::ReportData data = service().receiptData(pago, payOff);
        const report::DataSet& row = *data.dataSet("Fdata");
        ASSERT_EQ(row.rowCount(), 1);
        const auto field = [&](const char* name) { return row.value(0, row.fieldIndex(name)); };
        EXPECT_EQ(field("Id").toInt(), id);
        EXPECT_EQ(field("Nombre").toString(), "Abono Apartado");
        EXPECT_DOUBLE_EQ(field("Precio").toDouble(), 50);
        EXPECT_DOUBLE_EQ(field("tarjeta").toDouble(), 50);
        EXPECT_DOUBLE_EQ(field("cheque").toDouble(), payOff ? 0.000000001 : 50);
        EXPECT_DOUBLE_EQ(field("Cantidad").toDouble(), 1.0000001);
        EXPECT_DOUBLE_EQ(field("TotalIVA").toDouble(), 1.000001);
        EXPECT_DOUBLE_EQ(field("SaldoAnt").toDouble(), 1.00000001);
        EXPECT_DOUBLE_EQ(field("TC").toDouble(), 1.000000001);
        EXPECT_EQ(field("NomUsuario").toString(), "Cajero Uno");
        EXPECT_EQ(field("InformacionExtra").toString(), "Entregar en sábado");
        EXPECT_EQ(field("Unidad").toString(), "hola");
        EXPECT_EQ(field("InfoDesc").toString(), "0.00");
    }
}

// Pays off 2 × 150 + 3 × 80 - 40 = 500 with 100 already deposited, so the wallet gives 400 and
// falls from 450 to 50. With ConfExistenciaApartados at 1 the stock moves here: product 1 goes
// from 10 to 8, product 2 loses 3 and regains 1. ConfNubeVentas at "1" adds the 'N' row to
// Tbl_Web_Acciones.
TEST_P(LayawayPayment, PayOffByWalletMakesTheSaleNoteAndTakesStockWhenTheLayawayDidNot) {
    ctx->conf().ConfNubeVentas = "1";
    ctx->conf().ConfExistenciaApartados = 1;
    const int id = layaway(100, {{1, 2, 150}, {2, 3, 80}, {4, 1, -40}});  // total 500
    // A line taking goods back (negative price) gives them back at the pay-off.
    ctx->cnn().exec("UPDATE tbl_app_kardexapartados SET Codigo = 2 WHERE Precio < 0");
    messages.answers = {true};
    // payOff() returns the number of the new note, taken from the Notas counter, which then moves
    // from 500 to 501. The layaway's total happens to be 500 as well.
    ASSERT_EQ(service().payOff(id, {Kind::Monedero, "MON000123"}), 500);
    EXPECT_EQ(messages.texts.last(), t::kLiquidado + "500");
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_Monedero"), 50);
    EXPECT_EQ(count("SELECT Notas FROM tbl_app_consecutivos"), 501);
    const auto note = [&](const char* column) {
        return ctx->cnn().scalar(QString("SELECT %1 FROM tbl_app_saldos WHERE Id = 500").arg(column));
    };
    EXPECT_DOUBLE_EQ(note("Total").toDouble(), 500);
    // The note records the whole 500 as Efectivo even though a wallet paid; the wallet's 400 shows
    // up in the Cheque column of the layaway's payment row.
    EXPECT_DOUBLE_EQ(note("Efectivo").toDouble(), 500);
    EXPECT_DOUBLE_EQ(note("EfectivoPagado").toDouble(), 0);
    EXPECT_TRUE(note("Apartado").toBool());
    EXPECT_EQ(note("MetodoPago").toString(), "Efectivo");
    EXPECT_EQ(note("Cliente").toInt(), 15);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardex WHERE Saldo = 500 AND Tipo = 'Venta' AND Usuario = 2"), 3);
    EXPECT_DOUBLE_EQ(value("SELECT SUM(Subtotal) FROM tbl_app_kardex WHERE Saldo = 500"), 500);
    EXPECT_DOUBLE_EQ(value("SELECT Cheque FROM tbl_app_saldospagosapartados WHERE Nota = 500"), 400);
    EXPECT_DOUBLE_EQ(value("SELECT Total FROM tbl_app_saldospagosapartados WHERE Nota = 500"), 400);
    EXPECT_DOUBLE_EQ(value("SELECT Cambio FROM tbl_app_saldosapartados"), 0);
    EXPECT_DOUBLE_EQ(value("SELECT Abonado FROM tbl_app_saldosapartados"), 500);
    EXPECT_EQ(count("SELECT Factura FROM tbl_app_saldosapartados"), 500);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Web_Acciones WHERE Id = 500 AND Accion = 'N'"), 1);
    EXPECT_DOUBLE_EQ(stock(1), 8);
    EXPECT_DOUBLE_EQ(stock(2), 10 - 3 + 1);
    EXPECT_EQ(sink.previewed.size(), 1u);

    // Paid off: no second pay-off, deposit or cancellation.
    messages.texts.clear();
    // Pay-off and cancellation each ask before they find the layaway settled, so two answers are
    // queued. The deposit asks nothing and fails because nothing is owed any more.
    messages.answers = {true, true};
    EXPECT_FALSE(service().payOff(id, {Kind::Efectivo, {}}));
    EXPECT_FALSE(service().cancel(id));
    EXPECT_FALSE(service().Abonar(id, "1", {Kind::Efectivo, {}}));
    EXPECT_EQ(messages.texts, (QStringList{t::kConfirmaPagoTotal, t::kYaLiquidado, t::kConfirmaCancelar,
                                           t::kYaLiquidado, t::kAbonoMayor}));
}

// Makes the payment row fail to insert and expects the whole pay-off to be undone: wallet, note
// counter, note, its lines, debt and stock. The wallet's 450 covers the 400 owed, so the refusal
// comes from the insert alone.
TEST_P(LayawayPayment, PayOffThatFailsChangesNothing) {
    ctx->conf().ConfExistenciaApartados = 1;
    const int id = layaway(100, {{1, 2, 250}});
    // Set only after layaway(), which has to store its own first payment in this table.
    failInserts("tbl_app_saldospagosapartados");
    messages.answers = {true};
    EXPECT_FALSE(service().payOff(id, {Kind::Monedero, "MON000123"}));
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_Monedero"), 450);
    EXPECT_EQ(count("SELECT Notas FROM tbl_app_consecutivos"), 500);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldos"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardex"), 0);
    EXPECT_DOUBLE_EQ(value("SELECT Cambio FROM tbl_app_saldosapartados"), -400);
    EXPECT_DOUBLE_EQ(stock(1), 10);
    EXPECT_TRUE(sink.previewed.empty());
}

// Here ConfExistenciaApartados is not set, so the pay-off must not take the two units and the
// stock stays at 10. The cash goes to Efectivo of the payment row.
TEST_P(LayawayPayment, PayOffWithStockTakenAtTheLayawayMovesNoStock) {
    const int id = layaway(100, {{1, 2, 250}});
    messages.answers = {true};
    ASSERT_TRUE(service().payOff(id, {Kind::Efectivo, {}}));
    EXPECT_DOUBLE_EQ(stock(1), 10);
    EXPECT_DOUBLE_EQ(value("SELECT Efectivo FROM tbl_app_saldospagosapartados WHERE Nota = 500"), 400);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Web_Acciones"), 0);
}

// Checks the ticket's rows, then reprints in each mode. For 2 × 150 + 200 with 100 paid, a row
// shows efectivo 100 and cambio -400. Mode 1 prints and puts the customer's number before the
// name; modes 0 and 2 preview one document with the name alone.
TEST_P(LayawayPayment, TheTicketPrintsItsCopiesInModeOneAndPreviewsOtherwise) {
    ctx->conf().ConfOrdenAlfabetico = 1;
    const int id = layaway(100, {{2, 2, 150}, {1, 1, 200}});
    const report::ReportData data = service().ticketData(id);
    const report::DataSet& lines = *data.dataSet("Fdata");
    ASSERT_EQ(lines.rowCount(), 2);
    const auto field = [&](int row, const char* name) { return lines.value(row, lines.fieldIndex(name)); };
    EXPECT_EQ(field(0, "Nombre").toString(), "Martillo");
    EXPECT_EQ(field(0, "Barcode").toString(), "R" + QString::number(id));
    EXPECT_DOUBLE_EQ(field(0, "efectivo").toDouble(), 100);
    EXPECT_DOUBLE_EQ(field(0, "cambio").toDouble(), -400);
    EXPECT_EQ(field(0, "NomUsuario").toString(), "Cajero Uno");
    EXPECT_DOUBLE_EQ(field(0, "SaldoAnt").toDouble(), 1.00000001);

    struct Case {
        int mode;
        size_t printed, previewed;
        QString cliente;
    };
    for (const Case& c : QList<Case>{
             {1, 2, 0, "Cliente: 15 - Ana Ruiz"}, {0, 0, 1, "Cliente: Ana Ruiz"}, {2, 0, 1, "Cliente: Ana Ruiz"}}) {
        SCOPED_TRACE(c.mode);
        ctx->conf().ConfHImpApartado = c.mode;
        // Two copies give two entries in the sink and one message between them; the preview modes
        // ignore the count.
        ctx->conf().ConfCImpApartado = 2;
        sink.printed.clear();
        sink.previewed.clear();
        messages.texts.clear();
        service().reprint(id);
        EXPECT_EQ(sink.printed.size(), c.printed);
        EXPECT_EQ(sink.previewed.size(), c.previewed);
        const auto& out = c.printed ? sink.printed : sink.previewed;
        ASSERT_FALSE(out.empty());
        EXPECT_TRUE(report::describe(out[0].document.pages[0]).join('\n').contains(c.cliente));
        EXPECT_EQ(messages.texts, c.printed ? QStringList{"Imprimir la siguiente copia"} : QStringList{});
    }
}

MORVA_ON_BOTH_ENGINES(LayawayPayment);

}  // namespace
}  // namespace morva::aftersales::test
