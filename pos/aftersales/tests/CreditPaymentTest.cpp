/*
 * Checks how payments on credit notes are accepted, rounded, spread and stored, by calling
 * CreditService and reading the tables afterwards. A test seeds notes with note(), queues the
 * answer to the confirmation in messages.answers, and pays through Abonar, which spreads an amount
 * over a customer's notes, or payNote, which settles the focused one. A payment leaves one receipt
 * in tbl_app_saldoscredito and one line per note touched in tbl_app_kardexcredito, and lowers
 * Saldo in tbl_app_credito. In the line table Saldo holds the receipt's Id, not a balance.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/aftersales/tests/CreditFixture.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::aftersales::test {
namespace {

using CreditPayment = CreditTest;

// 250 against three notes of 100 pays 100, 100 and 50, leaving the third owing 50. The notes share
// one sale date and are inserted in rising due day, so row order and due order agree here.
TEST_P(CreditPayment, AnAmountSettlesTheOldestNotesFirst) {
    const qint64 a = note(15, 501, 100, 1), b = note(15, 502, 100, 5), c = note(15, 503, 100, 10);
    messages.answers << true;
    const std::optional<Payment> paid = service().Abonar(input(15, "250"));
    ASSERT_TRUE(paid);
    EXPECT_EQ(messages.texts.first(), "¿Estas seguro de realizar el abono?");
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_saldoscredito"), 250.0);
    QSqlQuery lines = ctx->cnn().exec(
        "SELECT Credito, Cantidad, Efectivo, TipoPago, Status, Saldo FROM "
        "tbl_app_kardexcredito ORDER BY Id");
    const QList<std::tuple<qint64, double, QString>> expected = {
        {a, 100, "Nota Pagada"}, {b, 100, "Nota Pagada"}, {c, 50, "Nota Parcialmente Pagada, Adeudo: $50.00"}};
    for (const auto& [credito, cantidad, status] : expected) {
        ASSERT_TRUE(lines.next());
        EXPECT_EQ(lines.value(0).toLongLong(), credito);
        EXPECT_DOUBLE_EQ(lines.value(1).toDouble(), cantidad);
        EXPECT_DOUBLE_EQ(lines.value(2).toDouble(), cantidad);
        EXPECT_EQ(lines.value(3).toString(), "Efectivo");
        EXPECT_EQ(lines.value(4).toString(), status);
        EXPECT_EQ(lines.value(5).toLongLong(), paid->receipt);
    }
    EXPECT_FALSE(lines.next());
    for (qint64 row : {a, b}) {
        QSqlQuery q = ctx->cnn().exec(
            "SELECT Saldo, Pagado, Status, FechaLiquidacion FROM tbl_app_credito WHERE Id = :i", {{"i", row}});
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 0);
        EXPECT_TRUE(q.value(1).toBool());
        EXPECT_EQ(q.value(2).toString(), "Nota Pagada");
        EXPECT_EQ(db::dateTimeOf(q.value(3)), clock.now());
    }
    EXPECT_DOUBLE_EQ(value("SELECT Saldo FROM tbl_app_credito WHERE Id = :i", {{"i", c}}), 50);
    EXPECT_FALSE(ctx->cnn().scalar("SELECT Pagado FROM tbl_app_credito WHERE Id = :i", {{"i", c}}).toBool());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Hist_CuentasXPagarXCobrar"), 1);
    ASSERT_EQ(sink.previewed.size(), 1u);  // the payment note
}

// Customer 15 owes 300, so 300.01 is refused for a single cent. Customer 16 pays 100.005: the
// receipt keeps that figure, 50 closes the first note, and the remaining 50.005 is booked as 50,
// the even one of its two neighbouring cents.
TEST_P(CreditPayment, TheLimitAndTheEvenCent) {
    note(15, 501, 100, 1);
    note(15, 502, 200, 5);
    note(16, 601, 50, 1);
    note(16, 602, 100, 5);
    struct Case {
        int cliente;
        QString amount;
        bool stored;
        QList<double> lines;
    };
    const Case cases[] = {
        {15, "300.01", false, {}},
        {16, "100.005", true, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.toStdString());
        // Receipts of earlier cases stay in the table, so a refusal is checked against the count
        // before the call, not against zero.
        const int receipts = count("SELECT COUNT(*) FROM tbl_app_saldoscredito");
        messages.texts.clear();
        messages.answers = {true};
        const std::optional<Payment> paid = service().Abonar(input(c.cliente, c.amount));
        EXPECT_EQ(bool(paid), c.stored);
        if (!c.stored) {
            EXPECT_EQ(messages.texts.last(),
                      "La cantidad de pago es mayor al adeudo del cliente, por favor corrige la cantidad, gracias");
            EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito"), receipts);
            continue;
        }
        EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_saldoscredito WHERE Id = :r", {{"r", paid->receipt}}),
                         c.amount.toDouble());
        QList<double> lines;
        QSqlQuery q = ctx->cnn().exec("SELECT Cantidad FROM tbl_app_kardexcredito WHERE Saldo = :r ORDER BY Id",
                                      {{"r", paid->receipt}});
        while (q.next()) lines << q.value(0).toDouble();
        EXPECT_EQ(lines, c.lines);
    }
}

// A fifth decimal: the receipt keeps four places, the rest spreads to cents,
// and every note is lowered by exactly what its payment lines say.
TEST_P(CreditPayment, FifthDecimalsLowerEachNoteByItsPaymentLines) {
    // Balances carry over from case to case, so the order of the cases matters. Customer 15 has
    // one note; customer 16 has three, which the last three cases go through in turn: 100 and 50
    // on the first two, 50 to close the second, then 0.0002 on the third.
    const qint64 one = note(15, 501, 995, 1);
    const qint64 a = note(16, 601, 100, 1), b = note(16, 602, 100, 5), last = note(16, 603, 100, 10);
    const struct {
        int cliente;
        const char* amount;
        double receipt;
        QList<double> lines;
    } cases[] = {
        {15, "0.00005", 0.0001, {0.0001}},
        {15, "12.34565", 12.3457, {12.3457}},
        {15, "0.00004", 0, {}},                  // nothing at four places: refused
        {16, "150.00005", 150.0001, {100, 50}},  // the rest after the first note to the cent
        {16, "49.99995", 50, {50}},
        {16, "0.00015", 0.0002, {0.0002}},
    };
    // The fourth decimal rounds a half upwards, so 12.34565 is received as 12.3457. The first note
    // touched can take all four decimals, while what goes on to the next note is rounded to cents:
    // 150.0001 leaves 50.0001 after the first 100, and 50 is booked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        messages.answers = {true};
        const std::optional<Payment> paid = service().Abonar(input(c.cliente, c.amount));
        // An empty list of lines marks a case that has to be refused.
        ASSERT_EQ(paid.has_value(), !c.lines.isEmpty());
        if (!paid) continue;
        EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_saldoscredito WHERE Id = :r", {{"r", paid->receipt}}),
                         c.receipt);
        QList<double> lines;
        QSqlQuery q = ctx->cnn().exec("SELECT Cantidad FROM tbl_app_kardexcredito WHERE Saldo = :r ORDER BY Id",
                                      {{"r", paid->receipt}});
        while (q.next()) lines << q.value(0).toDouble();
        EXPECT_EQ(lines, c.lines);
        // All four notes are checked after each accepted case, so a line booked without lowering
        // its note, or a balance lowered without a line, shows up at once, on the other customer's
        // notes too.
        for (const qint64 credito : {one, a, b, last}) {
            const double total = value("SELECT Cantidad FROM tbl_app_credito WHERE Id = :i", {{"i", credito}});
            const double paidLines = value(
                "SELECT COALESCE(SUM(Cantidad), 0) FROM tbl_app_kardexcredito WHERE "
                "Credito = :i",
                {{"i", credito}});
            EXPECT_DOUBLE_EQ(value("SELECT Saldo FROM tbl_app_credito WHERE Id = :i", {{"i", credito}}),
                             r4(total - paidLines))
                << "note " << credito;
        }
    }
    // 995 - 0.0001 - 12.3457 = 982.6542, and 100 - 0.0002 = 99.9998.
    EXPECT_DOUBLE_EQ(value("SELECT Saldo FROM tbl_app_credito WHERE Id = :i", {{"i", one}}), 982.6542);
    EXPECT_DOUBLE_EQ(value("SELECT Saldo FROM tbl_app_credito WHERE Id = :i", {{"i", last}}), 99.9998);
}

// An amount is refused for one of three reasons: no usable number, nothing above zero, or more
// than the debt. 0.00001 counts as not positive because it vanishes at four decimals, whereas
// 0.0001 is still paid.
TEST_P(CreditPayment, OnlyAPositiveAmountABalanceCanHoldIsPaid) {
    note(15, 501, 100, 1);
    const QString notPositive = "La cantidad de pago debe ser mayor a cero, por favor corrige la cantidad, gracias";
    const QString notNumber = "La cantidad de pago no es un número, por favor corrige la cantidad, gracias";
    const QString overDebt =
        "La cantidad de pago es mayor al adeudo del cliente, por favor corrige la cantidad, gracias";
    struct Case {
        QString amount;
        QString refusal;  // empty: accepted
        double paid = 0;
    };
    // "nan", "inf" and "infinity" are words that C's strtod reads as numbers, so they need a
    // refusal of their own. 1e29 counts as no number, yet the 23-digit integer is still read and
    // only fails against the debt.
    const Case cases[] = {
        {"-50", notPositive},
        {"0", notPositive},
        {"-0", notPositive},
        {"0.00001", notPositive},
        {"nan", notNumber},
        {"NaN", notNumber},
        {"inf", notNumber},
        {"+inf", notNumber},
        {"infinity", notNumber},
        {"1e29", notNumber},
        {"12345678901234567890123", overDebt},
        {"0.0001", {}, 0.0001},
        {"+12.5", {}, 12.5},
        {"40", {}, 40},
    };
    // The debt the note should show. It moves only on accepted cases: 100, then 99.9999, 87.4999
    // and 47.4999.
    double saldo = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.toStdString());
        const int receipts = count("SELECT COUNT(*) FROM tbl_app_saldoscredito");
        const int lines = count("SELECT COUNT(*) FROM tbl_app_kardexcredito");
        messages.texts.clear();
        messages.answers = {true};
        const std::optional<Payment> paid = service().Abonar(input(15, c.amount));
        EXPECT_EQ(bool(paid), c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            saldo -= c.paid;
            EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito"), receipts + 1);
        } else {
            EXPECT_EQ(messages.texts.last(), c.refusal);
            EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito"), receipts);
            EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexcredito"), lines);
        }
        // There is a single note, so no WHERE is needed. The tolerance absorbs the binary error of
        // repeated subtraction.
        EXPECT_NEAR(value("SELECT Saldo FROM tbl_app_credito"), saldo, 1e-9);
    }
}

// Open balances that fit one by one but not added up: a typed payment is
// stored all the same, and its snapshot keeps the receivables empty.
TEST_P(CreditPayment, OpenBalancesAddingPastTheLimitDoNotStopAPayment) {
    const qint64 paidNote = note(15, 501, 100, 1);
    // Both notes belong to the other customer and owe 600 trillion each, 1.2 quadrillion together;
    // the explicit `saldo` sets the balance, whatever `cantidad` says.
    note(16, 601, 1, 1, 600000000000000.0);
    note(16, 602, 1, 1, 600000000000000.0);
    messages.answers = {true};
    const std::optional<Payment> paid = service().Abonar(input(15, "40"));
    ASSERT_TRUE(paid) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(messages.texts, QStringList{"¿Estas seguro de realizar el abono?"});
    EXPECT_DOUBLE_EQ(value("SELECT Saldo FROM tbl_app_credito WHERE Id = :i", {{"i", paidNote}}), 60);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Hist_CuentasXPagarXCobrar"), 1);
    EXPECT_TRUE(ctx->cnn().scalar("SELECT SaldoXCobrar FROM Tbl_Hist_CuentasXPagarXCobrar").isNull());
}

// Each case breaks several rules at once and expects only one message, which fixes the order of
// the checks: bank account, customer, date, amount. The amount is "abc" in all of them, so an
// earlier amount check would show.
TEST_P(CreditPayment, RefusalsComeInOrderBeforeAnyWrite) {
    note(15, 501, 100, 1);
    struct Case {
        const char* name;
        std::function<void(PaymentInput&)> change;
        QString message;
    };
    const Case cases[] = {
        {"bank without account",
         [](PaymentInput& in) {
             in.afectarBancos = true;
             in.cliente = 0;
         },
         "Por favor selecciona la cuenta de banco"},
        {"no customer",
         [](PaymentInput& in) {
             in.cliente = 0;
             in.fecha = in.fecha.addDays(1);
         },
         "Por favor selecciona un cliente!"},
        {"future date", [](PaymentInput& in) { in.fecha = in.fecha.addSecs(60); },
         "La fecha de pago no puede ser una fecha futura, gracias!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.texts.clear();
        PaymentInput in = input(15, "abc");
        c.change(in);
        EXPECT_FALSE(service().Abonar(in));
        EXPECT_EQ(messages.texts, QStringList{c.message});
    }
    messages.texts.clear();
    messages.answers = {true};
    EXPECT_FALSE(service().Abonar(input(15, "abc")));
    EXPECT_EQ(messages.texts.last(), "La cantidad de pago no es un número, por favor corrige la cantidad, gracias");
    // A valid 10 is also dropped when the cashier answers No.
    messages.answers = {false};
    EXPECT_FALSE(service().Abonar(input(15, "10")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito"), 0);
}

// 250 pays 100 on the first note and 150 on the second, yet makes one bank movement that lifts the
// account from 1,000 to 1,250.
TEST_P(CreditPayment, TheBankPostingIsPartOfThePayment) {
    note(15, 501, 100, 1);
    const qint64 last = note(15, 502, 200, 5);
    messages.answers = {true};
    PaymentInput in = input(15, "250");
    in.afectarBancos = true;
    in.cuentaBanco = 1;
    ASSERT_TRUE(service().Abonar(in));
    EXPECT_DOUBLE_EQ(value("SELECT Saldo FROM tbl_app_cuentasbancos WHERE Id = 1"), 1250);
    QSqlQuery bank = ctx->cnn().exec("SELECT Cuenta, Tipo, Cantidad, Concepto FROM tbl_app_bancos");
    ASSERT_TRUE(bank.next());
    EXPECT_EQ(bank.value(0).toInt(), 1);
    EXPECT_EQ(bank.value(1).toInt(), 2);
    EXPECT_DOUBLE_EQ(bank.value(2).toDouble(), 250);
    // The text names the last note paid, by the Id of its credit row, not by its document number
    // 502.
    EXPECT_EQ(bank.value(3).toString(), QString("Abono a Crédito No. %1 Cliente: Ana Ruiz").arg(last));
    EXPECT_FALSE(bank.next());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_hist_bancos"), 2);

    // A failing bank row takes the whole payment back.
    failInserts("tbl_app_bancos");
    messages.answers = {true};
    messages.texts.clear();
    // 50 is exactly what is still owed, so the amount itself is acceptable and the failing insert
    // is what stops the payment.
    in.amount = "50";
    EXPECT_FALSE(service().Abonar(in));
    EXPECT_TRUE(messages.texts.last().contains("sin tbl_app_bancos")) << messages.texts.join('\n').toStdString();
    // These are the figures the first payment left: one receipt, two lines, 50 owed, 1,250 in the
    // bank and one snapshot. A write made before the bank row must be rolled back with it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexcredito"), 2);
    EXPECT_DOUBLE_EQ(value("SELECT SUM(Saldo) FROM tbl_app_credito"), 50);
    EXPECT_DOUBLE_EQ(value("SELECT Saldo FROM tbl_app_cuentasbancos WHERE Id = 1"), 1250);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Hist_CuentasXPagarXCobrar"), 1);
}

// The note of 116 owes 80 and the amount is left blank: payNote() takes the 80 from the note
// itself.
TEST_P(CreditPayment, OneNoteByDepositPaysInFullAndSetsTheSaleMethod) {
    const qint64 row = note(15, 501, 116, 1, 80);
    messages.answers = {true};
    PaymentInput in = input(15, "");
    in.tender = Tender::Deposito;
    in.referencia = "REF-9";
    in.cuenta = "1234";
    in.focused = service().rows(CreditList::Open, 15).value(0);
    const std::optional<Payment> paid = service().payNote(in);
    ASSERT_TRUE(paid);
    EXPECT_EQ(messages.texts.first(), "¿Estas seguro de realizar el pago?");
    EXPECT_DOUBLE_EQ(paid->amount, 80);
    QSqlQuery line = ctx->cnn().exec(
        "SELECT Cantidad, Cheque, TipoPago, Referencia, Status FROM tbl_app_kardexcredito");
    ASSERT_TRUE(line.next());
    EXPECT_DOUBLE_EQ(line.value(0).toDouble(), 80);
    // A deposit is booked in the Cheque column; TipoPago is where it is named as a deposit.
    EXPECT_DOUBLE_EQ(line.value(1).toDouble(), 80);
    EXPECT_EQ(line.value(2).toString(), "Depósito");
    EXPECT_EQ(line.value(3).toString(), "REF-9");
    EXPECT_EQ(line.value(4).toString(), "Nota Pagada");
    // The sale header is expected to read Efectivo although the payment line says Depósito. text()
    // gives an empty string for NULL too, so the check on Cuenta holds for either.
    EXPECT_EQ(text("SELECT MetodoPago FROM tbl_app_saldos WHERE Id = 501"), "Efectivo");
    EXPECT_EQ(text("SELECT Cuenta FROM tbl_app_saldos WHERE Id = 501"), "");
    EXPECT_TRUE(ctx->cnn().scalar("SELECT Pagado FROM tbl_app_credito WHERE Id = :i", {{"i", row}}).toBool());
    EXPECT_DOUBLE_EQ(value("SELECT Saldo FROM tbl_app_credito WHERE Id = :i", {{"i", row}}), 0);
}

// 150.50 closes note 501 with 100 and puts 50.50 on note 502, leaving 300 - 50.50 = 249.50. On the
// fixture's 17th of May note 502, due on the 30th, is not yet overdue, so the overdue total is 0
// and the current one 249.50.
TEST_P(CreditPayment, ThePaymentNoteCarriesTheReceiptInWordsAndBalances) {
    note(15, 501, 100, 1);
    note(15, 502, 300, 30);
    messages.answers = {true};
    const std::optional<Payment> paid = service().Abonar(input(15, "150.5"));
    ASSERT_TRUE(paid);
    const report::ReportData data = service().paymentNote(paid->receipt, paid->amount, 501);
    const report::DataSet* letra = data.dataSet("FDCantidadConLetra");
    ASSERT_TRUE(letra);
    EXPECT_EQ(letra->value(0, 0).toString(), "$150.50(CIENTO CINCUENTA PESOS 50/100 M.N.)");
    EXPECT_DOUBLE_EQ(data.dataSet("FDAdeudoVencido")->value(0, 0).toDouble(), 0);
    EXPECT_DOUBLE_EQ(data.dataSet("FDAdeudoCorriente")->value(0, 0).toDouble(), 249.5);
    const report::DataSet* ticket = data.dataSet("FDDatosNotas");
    ASSERT_EQ(ticket->rowCount(), 2);
    EXPECT_EQ(ticket->value(1, ticket->fieldIndex("Nombre")).toString(), "Nota Parcialmente Pagada, Adeudo: $249.50");
    // The ticket's fields are reused: on a payment note Nombre carries the status and Cantidad the
    // number of the sale.
    EXPECT_EQ(ticket->value(1, ticket->fieldIndex("Cantidad")).toInt(), 502);
    EXPECT_EQ(ticket->value(0, ticket->fieldIndex("NomUsuario")).toString(), "Cajero Uno");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_tmp_Ticket"), 0);  // the shared work table stays untouched
}

MORVA_ON_BOTH_ENGINES(CreditPayment);

}  // namespace
}  // namespace morva::aftersales::test
