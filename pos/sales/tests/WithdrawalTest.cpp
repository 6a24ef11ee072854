/*
 * Checks cash withdrawals from the typed amount through to the printed receipt, without any
 * screen. Each database test passes an input to Withdrawals::accept and compares the stored
 * withdrawal, the user's running cash, the booked expense and the messages. Receipts land in sink,
 * where they can be counted and read. The settings in conf are changed before context() is called
 * for the step that needs them.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "pos/devices/PrintRule.h"
#include "pos/sales/save/Withdrawal.h"
#include "pos/sales/tests/TicketFixture.h"
#include "pos/sales/tickets/ReprintDocuments.h"
#include "pos/sales/tickets/ReprintLists.h"
#include "pos/sales/tickets/WithdrawalReceipt.h"
#include "reporting/PdfOutput.h"

namespace morva::sales::test {
namespace {

// Judges text while it is being typed, so unfinished forms such as "", ".5" and "0." have to pass.
// A second separator, a sign, an exponent or a space does not.
TEST(WithdrawalAmount, DigitsAndOneDecimalSeparator) {
    for (const char* good : {"", "10", "10.5", ".5", "0."}) EXPECT_TRUE(Withdrawals::amountTextAllowed(good)) << good;
    for (const char* bad : {"10.5.", "1,000", "-5", "1e3", "10 "})
        EXPECT_FALSE(Withdrawals::amountTextAllowed(bad)) << bad;
}

// User 1 starts with 500 in running cash and a rate of 18.5. The id of "Gastos" is kept because a
// withdrawal names its reason by id.
class Withdrawal : public TicketTest {
protected:
    void SetUpWithDatabase() override {
        TicketTest::SetUpWithDatabase();
        gastos = static_cast<int>(db().insertReturningId("tbl_app_categoriasfinanzas", {{"Categoria", "Gastos"}}));
        db().insert("tbl_app_categoriasfinanzas", {{"Categoria", "Compras"}});
        db().insert("tbl_tmp_efectivoacumulado", {{"Usuario", 1}, {"CantidadAcumulada", 500}});
        conf.ConfTipoCambio = 18.5;
        conf.ConfImpRetiro = 1;
        conf.ConfNImpRetiro = QStringLiteral("Tickets");
    }
    double runningCash() {
        return db().scalar("SELECT CantidadAcumulada FROM tbl_tmp_efectivoacumulado WHERE Usuario = 1").toDouble();
    }
    // The table name is put into the text because SQL placeholders can stand for values but not
    // for table names.
    int rows(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

    int gastos = 0;
};

TEST_P(Withdrawal, DollarsLowerTheRunningCashAndBookTheExpense) {
    conf.ConfRetirosAEgresos = QStringLiteral("1");
    conf.ConfHImpRetiro = 1;
    conf.ConfCImpRetiro = 2;
    int checks = 0;
    // 10 dollars x 18.5 = 185 pesos: running cash goes from 500 to 315, and the expense is booked
    // as -185. The callback must run exactly once.
    const auto id = Withdrawals(context()).accept({"10", true, "Juan López", gastos}, [&] { ++checks; });
    ASSERT_TRUE(id);
    EXPECT_EQ(checks, 1);
    QSqlQuery row = db().exec(
        "SELECT Cantidad, Responsable, Motivo, Usuario, Corte FROM tbl_app_KardexRetiros "
        "WHERE Id = :id",
        {{"id", *id}});
    ASSERT_TRUE(row.next());
    EXPECT_DOUBLE_EQ(row.value(0).toDouble(), 185);
    EXPECT_EQ(row.value(1).toString(), "Juan López");
    EXPECT_EQ(row.value(2).toInt(), gastos);
    EXPECT_EQ(row.value(3).toInt(), 1);
    EXPECT_FALSE(row.value(4).toBool());
    EXPECT_DOUBLE_EQ(runningCash(), 315);
    QSqlQuery expense = db().exec(
        "SELECT Titulo, Categoria, Tipo, Cantidad, Descripcion, IVA, SubTotal "
        "FROM tbl_app_movimientosfinanzas");
    ASSERT_TRUE(expense.next());
    EXPECT_EQ(expense.value(0).toString(), "Retiro de Efectivo en Caja");
    EXPECT_EQ(expense.value(1).toInt(), gastos);
    EXPECT_EQ(expense.value(2).toInt(), 1);
    EXPECT_DOUBLE_EQ(expense.value(3).toDouble(), -185);
    EXPECT_EQ(expense.value(4).toString(), "Retiro de Efectivo en Caja - Responsable: Juan López");
    EXPECT_DOUBLE_EQ(expense.value(5).toDouble(), 0);
    EXPECT_FALSE(expense.next());
    // Two copies with the question between them.
    EXPECT_EQ(sink.printed.size(), 2u);
    EXPECT_EQ(messages.texts, QStringList{devices::kSiguienteCopia});
    EXPECT_TRUE(documentText(sink.printed[0].document).contains("Juan López"));
}

TEST_P(Withdrawal, PesosWithoutExpenseReceiptOrRunningCashRow) {
    conf.ConfRetirosAEgresos = QStringLiteral("0");
    conf.ConfHImpRetiro = 0;
    conf.ConfCImpRetiro = 1;
    TicketContext other = context();
    // User 2 has no running cash row. The withdrawal must still be stored, without creating such a
    // row and without touching the 500 of user 1.
    other.userId = 2;
    ASSERT_TRUE(Withdrawals(other).accept({"120.50", false, "Ana", gastos}));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Cantidad FROM tbl_app_KardexRetiros").toDouble(), 120.5);
    EXPECT_EQ(rows("tbl_app_movimientosfinanzas"), 0);
    EXPECT_EQ(rows("tbl_tmp_efectivoacumulado"), 1);
    EXPECT_DOUBLE_EQ(runningCash(), 500);
    EXPECT_TRUE(sink.printed.empty());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(Withdrawal, IncompleteInputStoresNothing) {
    // Each input fails in one respect: no amount, a blank person, reason 0, and an amount that is
    // not a number.
    const WithdrawalInput inputs[] = {
        {"", false, "Ana", 1}, {"10", false, " ", 1}, {"10", false, "Ana", 0}, {"1.2.3", false, "Ana", 1}};
    for (const WithdrawalInput& input : inputs) {
        messages.texts.clear();
        EXPECT_FALSE(Withdrawals(context()).accept(input));
        EXPECT_EQ(messages.texts, QStringList{kRetiroIncompleto});
    }
    EXPECT_EQ(rows("tbl_app_KardexRetiros"), 0);
    EXPECT_DOUBLE_EQ(runningCash(), 500);
}

TEST_P(Withdrawal, OnlyAPositiveAmountIsWithdrawn) {
    // accept has to judge the amount itself, whatever was filtered during typing. A negative
    // amount would raise the running cash, and NaN makes every ordering comparison false, so a
    // test for "<= 0" alone would let it through. 0.00001 is refused although it is positive, and
    // 1e29 and the 23-digit number are refused for their size.
    const struct {
        const char* cantidad;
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
                 {"0.5", true},
                 {"+10", true},
                 {"20", true}};
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cantidad);
        messages.texts.clear();
        EXPECT_EQ(bool(Withdrawals(context()).accept({c.cantidad, false, "Ana", gastos})), c.accepted);
        if (c.accepted) ++stored;
        else EXPECT_EQ(messages.texts, QStringList{kRetiroIncompleto});
        // Compared after each case, so that a row stored by a refused amount is reported under
        // that amount.
        EXPECT_EQ(rows("tbl_app_KardexRetiros"), stored);
    }
    // The accepted amounts are 0.5 + 10 + 20 = 30.5, which leaves 469.5.
    EXPECT_DOUBLE_EQ(runningCash(), 500 - 30.5);
}

TEST_P(Withdrawal, ReasonsByNameListAndReceiptReprint) {
    const auto reasons = Withdrawals(context()).reasons();
    ASSERT_EQ(reasons.size(), 2);
    // "Compras" was inserted after "Gastos" but comes first, so the list is ordered by name and
    // not by id.
    EXPECT_EQ(reasons[0].second, "Compras");
    EXPECT_EQ(reasons[1].first, gastos);

    // With 0 the withdrawal gives no receipt; the value 2 set further down sends the reprint to
    // the preview.
    conf.ConfHImpRetiro = 0;
    const auto id = Withdrawals(context()).accept({"10", true, "Juan", gastos});
    ASSERT_TRUE(id);
    QSqlQuery list = ReprintLists(db(), clock).withdrawals();
    ASSERT_TRUE(list.next());
    EXPECT_EQ(list.value("MotivoNom").toString(), "Gastos");
    EXPECT_FALSE(list.value("UsuarioNom").toString().isEmpty());

    conf.ConfHImpRetiro = 2;
    for (int kind : {1, 2}) {
        conf.ConfImpRetiro = kind;
        // Emptied for each kind of receipt, so that exactly one preview is expected every time.
        sink = {};
        EXPECT_TRUE(Reprint(context()).withdrawal(*id));
        ASSERT_EQ(sink.previewed.size(), 1u);
        const QString pdf = path(QStringLiteral("retiro%1.pdf").arg(kind));
        // The receipt is written as a PDF and read back, so the check covers the text that ends up
        // in the output. The amount appears in pesos, $185.00, not as the 10 dollars entered.
        report::writePdf(sink.previewed[0].document, pdf);
        const QString text = pdfText(pdf);
        for (const char* expected : {"$185.00", "Gastos", "Juan", "Abarrotes Lupita", "PENG800101AB1"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
}

}  // namespace

MORVA_ON_BOTH_ENGINES(Withdrawal);

}  // namespace morva::sales::test
