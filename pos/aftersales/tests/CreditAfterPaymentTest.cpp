/*
 * Checks what happens to credit notes after money has been received: cancelling receipts,
 * following a note's payments, applying a discount and loading payments from a text file. The
 * database tests create notes through the fixture, pay them through the service and then compare
 * the stored balances and the messages shown. The file tests at the end work on the reader alone,
 * which either returns the payments or names the line it refused. The loader takes the reader's
 * payments, so the file format is settled before the first payment is made.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "pos/aftersales/credit/PaymentFile.h"
#include "pos/aftersales/credit/Receipts.h"
#include "pos/aftersales/tests/CreditFixture.h"
#include "pos/aftersales/tests/FailInserts.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::aftersales::test {
namespace {

class CreditAfterPayment : public CreditTest {
protected:
    // Queues a yes for the question a payment asks and returns the receipt number. A refused
    // payment gives 0, so the test goes on and fails at its own checks.
    qint64 pay(int cliente, const QString& amount) {
        messages.answers = {true};
        const std::optional<Payment> paid = service().Abonar(input(cliente, amount));
        return paid ? paid->receipt : 0;
    }
    // Also expects the note to be unpaid, so it suits notes that still owe something.
    std::pair<double, QString> creditRow(qint64 id) {
        QSqlQuery q = ctx->cnn().exec("SELECT Saldo, Status, Pagado FROM tbl_app_credito WHERE Id = :i", {{"i", id}});
        EXPECT_TRUE(q.next());
        EXPECT_FALSE(q.value(2).toBool());
        return {q.value(0).toDouble(), q.value(1).toString()};
    }
};

// The 40 and the 60 settle the note of 100. Cancelling the 60 leaves 100 - 40 = 60 owed, and
// cancelling the 40 brings back the full 100 and the status of an unpaid note.
TEST_P(CreditAfterPayment, CancellingReceiptsRestoresTheNotes) {
    const qint64 row = note(15, 501, 100, 1);
    const qint64 r40 = pay(15, "40"), r60 = pay(15, "60");
    Receipts receipts(*ctx);
    ASSERT_EQ(receipts.list().size(), 2);
    EXPECT_EQ(receipts.list().first().id, r60);  // newest first
    EXPECT_EQ(receipts.list().first().nombre, "Ana Ruiz");

    messages.answers = {false};
    EXPECT_FALSE(receipts.cancel(r60));
    EXPECT_EQ(messages.texts.last(), "¿Borrar este movimiento?");
    messages.answers = {true};
    ASSERT_TRUE(receipts.cancel(r60));
    EXPECT_EQ(creditRow(row), std::make_pair(60.0, QString("Nota Parcialmente Pagada, Adeudo: $60.00")));
    // The detail rows carry the receipt number in their Saldo column, while in the receipts table
    // it is the Id. Both must go.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexcredito WHERE Saldo = :r", {{"r", r60}}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito WHERE Id = :r", {{"r", r60}}), 0);
    messages.answers = {true};
    ASSERT_TRUE(receipts.cancel(r40));
    EXPECT_EQ(creditRow(row), std::make_pair(100.0, QString("Sin Pago")));

    // None of these notes owes more than 30, so a payment of 45 has to be spread over several.
    // Cancelling the one receipt must return to each note its own share.
    const qint64 a = note(16, 601, 10, 1), b = note(16, 602, 20, 2), c = note(16, 603, 30, 3);
    const qint64 spread = pay(16, "45");
    messages.answers = {true};
    ASSERT_TRUE(receipts.cancel(spread));
    EXPECT_EQ(creditRow(a), std::make_pair(10.0, QString("Sin Pago")));
    EXPECT_EQ(creditRow(b), std::make_pair(20.0, QString("Sin Pago")));
    EXPECT_EQ(creditRow(c), std::make_pair(30.0, QString("Sin Pago")));
}

TEST_P(CreditAfterPayment, AReceiptWhoseCreditRowIsGoneIsDeletedAndSaysSo) {
    const qint64 gone = note(15, 501, 100, 1);
    const qint64 kept = note(15, 502, 100, 2);
    // 150 is more than either note owes, so the receipt touches both. With one credit row deleted,
    // its share has nowhere to return to, while the other note goes back to 100.
    const qint64 receipt = pay(15, "150");
    ctx->cnn().exec("DELETE FROM tbl_app_credito WHERE Id = :i", {{"i", gone}});
    messages.texts.clear();
    messages.answers = {true};
    ASSERT_TRUE(Receipts(*ctx).cancel(receipt));
    EXPECT_EQ(messages.texts.last(),
              "El crédito de la nota 501 ya no existe, su abono se borró sin regresarlo a ninguna nota, gracias!");
    EXPECT_EQ(creditRow(kept), std::make_pair(100.0, QString("Sin Pago")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexcredito"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito"), 0);
}

// The first row is the sale with its total of 100, followed by the payments in the order they were
// made.
TEST_P(CreditAfterPayment, FollowUpShowsTheSaleThenEachPayment) {
    note(15, 501, 100, 1);
    pay(15, "30");
    pay(15, "20");
    const QList<FollowUpRow> rows = Receipts(*ctx).followUp(501);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows[0].Pago, 100);
    EXPECT_DOUBLE_EQ(rows[1].Pago, 30);
    EXPECT_DOUBLE_EQ(rows[2].Efectivo, 20);
    EXPECT_EQ(rows[2].NomUsuario, "Cajero Uno");

    // The same day at both ends still takes in that day's payments: 30 + 20 = 50. A period without
    // payments has no history rows, but its total can still be read as 0.
    const report::ReportData history = Receipts(*ctx).history(15, QDate(2024, 5, 17), QDate(2024, 5, 17));
    EXPECT_EQ(history.dataSet("FDHistorialPagos")->rowCount(), 2);
    EXPECT_DOUBLE_EQ(history.dataSet("FDTotalPagos")->value(0, 0).toDouble(), 50);
    const report::ReportData empty = Receipts(*ctx).history(15, QDate(2024, 5, 1), QDate(2024, 5, 2));
    EXPECT_EQ(empty.dataSet("FDHistorialPagos")->rowCount(), 0);
    EXPECT_DOUBLE_EQ(empty.dataSet("FDTotalPagos")->value(0, 0).toDouble(), 0);
}

// The discount is 10 percent of the note's total, 11.6 of 116, and it is taken from the balance. A
// balance of 116 becomes 104.4 and one of 16 becomes 4.4; a balance of 5 is below 11.6, so nothing
// changes.
TEST_P(CreditAfterPayment, PromptPaymentDiscountLowersPricesTotalsAndBalance) {
    ctx->cnn().insert("tbl_app_descuentos", {{"Id", 3}, {"Nombre", "Pronto pago"}, {"Descuento", 10}});
    struct Case {
        double saldo;
        bool applied;
        double newSaldo;
    };
    int nota = 700;
    for (const Case& c : {Case{116, true, 104.4}, Case{16, true, 4.4}, Case{5, false, 5}}) {
        SCOPED_TRACE(c.saldo);
        const qint64 row = note(15, ++nota, 116, 1, c.saldo);
        // Gives the sale line prices that add up: 100 plus 16 of tax makes 116.
        ctx->cnn().exec("UPDATE tbl_app_kardex SET PrecioSIVA = 100, Precio = 116, TotalIVA = 16 WHERE Saldo = :n",
                        {{"n", nota}});
        messages.texts.clear();
        messages.answers = {true};
        // Carries the note's full amount and no balance, so the balance of the case comes from the
        // stored credit row.
        CreditRow focused;
        focused.Id = row;
        focused.Documento = nota;
        focused.Cantidad = 116;
        EXPECT_EQ(service().Descuento(3, focused), c.applied);
        EXPECT_EQ(messages.texts.first(),
                  QString("Estas seguro de querer aplicar un descuento a la nota: %1?, el descuento "
                          "se hará sobre el total de la nota no sobre el saldo.")
                      .arg(nota));
        EXPECT_DOUBLE_EQ(value("SELECT Saldo FROM tbl_app_credito WHERE Id = :i", {{"i", row}}), c.newSaldo);
        QSqlQuery line = ctx->cnn().exec(
            "SELECT PrecioSIVA, Precio, TotalIVA, Subtotal, Total FROM tbl_app_kardex "
            "WHERE Saldo = :n",
            {{"n", nota}});
        ASSERT_TRUE(line.next());
        // In the order of the columns selected above. The fifth value, the line total, is also
        // what the sale and the credit row must show, since the note has one line.
        const QList<double> expected = c.applied ? QList<double>{90, 104.4, 14.4, 104.4, 104.4}
                                                 : QList<double>{100, 116, 16, 116, 116};
        for (int i = 0; i < expected.size(); ++i) EXPECT_NEAR(line.value(i).toDouble(), expected[i], 1e-9) << i;
        EXPECT_NEAR(value("SELECT Total FROM tbl_app_saldos WHERE Id = :n", {{"n", nota}}), expected[4], 1e-9);
        EXPECT_NEAR(value("SELECT Cantidad FROM tbl_app_credito WHERE Id = :i", {{"i", row}}), expected[4], 1e-9);
        EXPECT_EQ(messages.texts.last(), c.applied ? "Descuento realizado!"
                                                   : "El descuento es mayor al saldo de la nota, no se aplicó el "
                                                     "descuento, gracias!");
    }
}

// Loading a file must not ask or preview anything, so no answers are queued and the message list
// has to stay empty.
TEST_P(CreditAfterPayment, FileLinesPayWithoutQuestionOrPrint) {
    note(15, 501, 300, 1);
    // The literal is split after the byte order mark because a hex escape takes in the digits that
    // follow: written together, \xBF15 would be read as one escape.
    const QByteArray utf8Bom =
        "\xEF\xBB\xBF"
        "15\t03/02/2024\t250.00\n";
    const PaymentFileContent file = readPaymentFile(utf8Bom);
    ASSERT_EQ(file.refusedLine, 0);
    ASSERT_EQ(file.payments.size(), 1);
    int progress = 0;
    // Returns the customer number of the line, and the callback receives the number of lines done.
    EXPECT_EQ(service().loadFile(file.payments, input(0, ""), [&](int done) { progress = done; }), 15);
    EXPECT_EQ(progress, 1);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    EXPECT_TRUE(sink.previewed.empty());
    QSqlQuery r = ctx->cnn().exec("SELECT Cantidad, Cliente, Fecha FROM tbl_app_saldoscredito");
    ASSERT_TRUE(r.next());
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 250);
    EXPECT_EQ(r.value(1).toInt(), 15);
    // Dates are day first, so this is 3 February. The receipt takes the date in the file, at
    // midnight, and not the current one.
    EXPECT_EQ(db::dateTimeOf(r.value(2)), QDateTime(QDate(2024, 2, 3), QTime(0, 0)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Hist_CuentasXPagarXCobrar"), 0);

    // An unknown customer and an amount above the debt are refused, each
    // with its messages, and the next line goes on.
    const PaymentFileContent more = readPaymentFile(
        QByteArray("99\t03/02/2024\t10\r\n15\t03/02/2024\t60\r\n15\t03/02/2024\t20\r\n"));
    // The note owes 300 - 250 = 50 by now. The 60 is refused, the 20 is accepted and 30 remain.
    // The unknown customer causes two messages and no receipt.
    ASSERT_EQ(more.refusedLine, 0);
    // An empty callback is accepted when nobody follows the progress.
    EXPECT_EQ(service().loadFile(more.payments, input(0, ""), {}), 15);
    EXPECT_EQ(messages.texts,
              QStringList({"No se encontró el cliente No. 99, gracias!", "Por favor selecciona un cliente!",
                           "La cantidad de pago es mayor al adeudo del cliente, por favor corrige "
                           "la cantidad, gracias"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito"), 2);
    EXPECT_DOUBLE_EQ(value("SELECT Saldo FROM tbl_app_credito"), 30);
}

TEST_P(CreditAfterPayment, ADatabaseFaultStopsTheFileKeepingTheLinesBefore) {
    note(15, 501, 300, 1);
    // Makes the second line fail inside the database. The first line's 10 stays paid, leaving 290,
    // and the third line is not tried.
    failInsertsWhen(ctx->cnn(), "tbl_app_saldoscredito", "NEW.Cantidad = 20");
    const PaymentFileContent file = readPaymentFile("15\t03/02/2024\t10\n15\t03/02/2024\t20\n15\t03/02/2024\t30\n");
    int progress = 0;
    service().loadFile(file.payments, input(0, ""), [&](int done) { progress = done; });
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(messages.texts,
              QStringList{"Hubo en error al momento de la carga, por favor verifica la estructura de tu "
                          "archivo de texto, gracias!"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito"), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Saldo FROM tbl_app_credito"), 290);
}

TEST(PaymentFileTest, EncodingsFieldsAndBadLines) {
    const QString wide = "15\t3/2/2024\t1.5\tx\n";
    // UTF-16 text behind its byte order mark. The length is doubled because a QString counts units
    // of two bytes, and the mark matches machines that store the low byte first.
    const QByteArray utf16 = QByteArray("\xFF\xFE", 2) +
                             QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
    struct Case {
        QByteArray content;
        int refusedLine;
        QStringList clientes;
    };
    // One bad line empties the whole result and is reported by its number, counted from 1. Blank
    // lines are skipped but still counted, which makes the short line number 3. In the last case
    // the byte C1 is not valid UTF-8, so the text is read as single-byte Latin letters.
    const Case cases[] = {
        {"15\t03/02/2024\t250.00\r\n16\t04/02/2024\t10\r\n", 0, {"15", "16"}},
        {utf16, 0, {"15"}},
        {"15\t03/02/2024\t1\n15\t2024-02-03\t1\n15\t03/02/2024\t1\n", 2, {}},
        {"15\t03/02/2024\t1,5\n", 1, {}},
        {"\n15\t03/02/2024\t1\n15\t03/02/2024\n", 3, {}},  // no amount pays 0
        {"03/02/2024\n", 1, {}},
        {"", 0, {}},
        {"\xC1na\t03/02/2024\t1\n", 0, {"Ána"}},
    };
    for (const Case& c : cases) {
        const PaymentFileContent file = readPaymentFile(c.content);
        EXPECT_EQ(file.refusedLine, c.refusedLine) << c.content.toStdString();
        QStringList clientes;
        for (const FilePayment& p : file.payments) clientes << p.cliente;
        EXPECT_EQ(clientes, c.clientes) << c.content.toStdString();
    }
}

// An amount must be a finite number above zero that the database can hold. The smallest accepted
// here is 0.0001, while 0.00001 is refused.
TEST(PaymentFileTest, OnlyPayableAmountsPassTheWholeFileCheck) {
    const struct {
        QString amount;
        bool accepted;
    } cases[] = {{"-50", false},
                 {"0", false},
                 {"-0", false},
                 {"0.00001", false},
                 {"nan", false},
                 {"NaN", false},
                 {"inf", false},
                 {"+inf", false},
                 {"infinity", false},
                 {"1e29", false},
                 {"12345678901234567890123", false},
                 {"0.0001", true},
                 {"+12.5", true},
                 {"250.00", true}};
    for (const auto& c : cases) {
        const QString content = "15\t03/02/2024\t10\n16\t03/02/2024\t" + c.amount + "\n15\t04/02/2024\t5\n";
        const PaymentFileContent file = readPaymentFile(content.toUtf8());
        EXPECT_EQ(file.refusedLine, c.accepted ? 0 : 2) << c.amount.toStdString();
        EXPECT_EQ(file.payments.size(), c.accepted ? 3 : 0) << c.amount.toStdString();
    }
}

// The PaymentFileTest cases use no database and are plain tests, so they are not repeated for the
// engines.
MORVA_ON_BOTH_ENGINES(CreditAfterPayment);

}  // namespace
}  // namespace morva::aftersales::test
