/*
 * Checks paying and cancelling supplier debts through the screens, the Payables service and the
 * tables. Each test begins with saveP2, which leaves one payable of 240 for supplier 3, then acts
 * and compares balances, payment rows or what the screen shows. Answers to questions go into
 * messages before the click that asks, and the texts shown are read from it afterwards. Tests that
 * pay finish by checking that payments and balances still add up.
 */
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTest>
#include <limits>

#include "pos/core/WallpaperArea.h"
#include "pos/goods/purchases/payables/CancelaCuentasxpagar.h"
#include "pos/goods/purchases/payables/CuentasxPagar.h"
#include "pos/goods/purchases/payables/PayableTexts.h"
#include "pos/goods/tests/StoredPurchaseFixture.h"
#include "reporting/Layout.h"
#include "reporting/PreviewWindow.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateLocator.h"
#include "schema/Database.h"

namespace morva::goods::test {
namespace {

namespace texts = payable_texts;

// Flattens a laid-out report to its texts in page and item order, skipping other item kinds, for
// which get_if gives null. Callers search the list for whole strings, so an expected text must
// equal one complete item.
QStringList printed(const report::Document& document) {
    QStringList texts;
    for (const report::Page& page : document.pages)
        for (const report::Item& item : page.items)
            if (const auto* text = std::get_if<report::TextItem>(&item)) texts << text->text;
    return texts;
}

class PayablesTest : public StoredPurchaseTest {
protected:
    void SetUpWithDatabase() override {
        StoredPurchaseTest::SetUpWithDatabase();
        grant(2, {51, 59, 60, 61, 62, 63});
        openMainWindow(2);
    }
    // Uses EXPECT because ASSERT macros need a function returning void. A failed open therefore
    // comes back as null, and each caller must assert on the result before using it.
    TFrmCuentasxPagar* openScreen() {
        auto* screen = open<TFrmCuentasxPagar>("AcCuentasXPagar");
        EXPECT_NE(screen, nullptr);
        if (screen) screen->CmbProveedores->setCurrentText("Distribuidora Norte");
        return screen;
    }
    // Σ payments = Cantidad − Saldo on every payable.
    void expectPaymentsMatch() {
        // Counts the payables that break the rule, so 0 means all of them hold. COALESCE matters
        // for a payable without payments: its SUM is null, the comparison would be null too, and a
        // wrong balance there would go uncounted. The tolerance absorbs floating-point noise.
        EXPECT_EQ(
            count("select count(*) from tblctrl_cuentasxpagar c where abs(c.Cantidad - c.Saldo - (select "
                  "COALESCE(SUM(k.Cantidad), 0) from tblCtrl_Kardexcuentasxpagar k where k.Cuenta = c.Id)) > 0.00001"),
            0);
    }
    // There is no where clause, so this identifies a payable only while the table holds a single
    // row.
    double saldo() { return scalar("select Saldo from tblctrl_cuentasxpagar").toDouble(); }
    qint64 snapshots() { return count("select count(*) from Tbl_Hist_CuentasXPagarXCobrar"); }
};

TEST_P(PayablesTest, PartialAndTotalPaymentsAndTheirCancellation) {
    saveP2();
    TFrmCuentasxPagar* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->DBGrid1->rowCount(), 1);
    EXPECT_EQ(screen->lbltotal->text(), "$240.00");
    EXPECT_TRUE(screen->DBGrid1->isColumnHidden(5));
    // Later checks compare with this starting count, so history rows already present do not
    // matter.
    const qint64 before = snapshots();

    screen->TxtCantidad->setText("100");
    // The answer has to be waiting before the key press, because the question is asked while that
    // call runs.
    messages.answers = {true};
    QTest::keyClick(screen->TxtCantidad, Qt::Key_Return);
    EXPECT_EQ(messages.texts, QStringList{texts::kRealizarPago.arg("4567", "Distribuidora Norte", "$100.00")});
    EXPECT_DOUBLE_EQ(saldo(), 140);
    EXPECT_EQ(count("select count(*) from tblCtrl_Kardexcuentasxpagar where Cantidad = 100 and Proveedor = 3 and "
                    "ProveedorNom = 'Distribuidora Norte'"),
              1);
    // A payment adds one history row holding what is owed afterwards: 240 - 100 = 140.
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_EQ(count("select count(*) from Tbl_Hist_CuentasXPagarXCobrar where SaldoXPagar = 140"), 1);
    EXPECT_TRUE(screen->TxtCantidad->text().isEmpty());
    EXPECT_EQ(screen->lbltotal->text(), "$140.00");
    expectPaymentsMatch();
    // The receipt of the payment is in the preview.
    auto* preview = qobject_cast<report::PreviewWindow*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(preview, nullptr);
    // Only one payment exists at this point, so the unfiltered select gives its Id.
    const QString pago = scalar("select Id from tblCtrl_Kardexcuentasxpagar").toString();
    const report::TemplateLocator locator(home(), report::shippedTemplatesFolder());
    // The preview is checked only for being there. Its content is tested by laying out the same
    // template and payment again and reading the texts from that document.
    const QStringList receipt = printed(
        report::layoutReport(locator.load(Payables::kReceipt), Payables(*ctx).receipt(pago.toLongLong()), home()));
    for (const QString& expected :
         {QString("Cuentas por Pagar, Registro de Pago"), "Pago No. " + pago, QString("Distribuidora Norte"),
          QString("4567"), QString("$100.00"), QString("$140.00")})
        EXPECT_TRUE(receipt.contains(expected)) << expected.toStdString();
    // The preview took over as active window. The list is in creation order, so its first entry
    // brings the payables screen back.
    main->mdiArea()->setActiveSubWindow(main->mdiArea()->subWindowList().first());

    messages.texts.clear();
    // 150 is more than the 140 left. The refusal is the only text shown, so no question was asked,
    // and balance and history stay as they were.
    screen->TxtCantidad->setText("150");
    screen->BtnPagar->click();
    EXPECT_EQ(messages.texts, QStringList{texts::kMayorAlSaldo});
    EXPECT_DOUBLE_EQ(saldo(), 140);
    EXPECT_EQ(snapshots(), before + 1);

    messages.texts.clear();
    messages.answers = {true};
    // This button settles the whole balance whatever was typed: the question names $140.00
    // although 150 was the last amount entered.
    screen->BitBtn3->click();
    EXPECT_EQ(messages.texts, QStringList{texts::kRealizarPago.arg("4567", "Distribuidora Norte", "$140.00")});
    EXPECT_DOUBLE_EQ(saldo(), 0);
    // At balance 0 the payable is marked paid, and it drops out of the screen's list of open
    // debts.
    EXPECT_TRUE(scalar("select Pagado from tblctrl_cuentasxpagar").toBool());
    EXPECT_EQ(count("select count(*) from tblCtrl_Kardexcuentasxpagar where Cantidad = 140"), 1);
    EXPECT_EQ(screen->DBGrid1->rowCount(), 0);
    EXPECT_EQ(snapshots(), before + 2);
    expectPaymentsMatch();

    // Cancelling the last payment from the main window's action.
    ASSERT_TRUE(enabled("AcCancelacionesCuentasXPagar"));
    // The dialog is taken straight from the context instead of through the action, so the test
    // reloads its rows itself.
    TFrmCancelaCuentasxpagar& cancel = ctx->dialogs().get<TFrmCancelaCuentasxpagar>();
    cancel.reload();
    ASSERT_EQ(cancel.DBGrid1->rowCount(), 2);
    EXPECT_EQ(cancel.DBGrid1->item(0, 2)->text(), "$140.00");  // newest first
    messages.answers = {true};
    cancel.BitBtn1->click();
    // Cancelling gives the 140 back and clears the paid mark, while the history count stays at the
    // two rows written by the payments.
    EXPECT_DOUBLE_EQ(saldo(), 140);
    EXPECT_FALSE(scalar("select Pagado from tblctrl_cuentasxpagar").toBool());
    EXPECT_EQ(snapshots(), before + 2);
    EXPECT_EQ(screen->DBGrid1->rowCount(), 1);  // the open screen is refreshed
    expectPaymentsMatch();
}

TEST_P(PayablesTest, OnlyAPositiveAmountWithinTheBalanceIsPaid) {
    saveP2();
    TFrmCuentasxPagar* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The smallest payable amount lies between 0.00001, refused as not above zero, and 0.0001,
    // which is paid. Texts such as nan and inf can parse as doubles, so they need refusing as no
    // amount at all. 1e29 is refused the same way, while the 23-digit number still counts as an
    // amount and fails only against the balance.
    const struct {
        const char* amount;
        QString refusal;  // empty: paid
        double paid = 0;
    } cases[] = {
        {"-50", texts::kCantidadMayorACero},
        {"0", texts::kCantidadMayorACero},
        {"-0", texts::kCantidadMayorACero},
        {"0.00001", texts::kCantidadMayorACero},
        {"nan", texts::kTecleaCantidad},
        {"NaN", texts::kTecleaCantidad},
        {"inf", texts::kTecleaCantidad},
        {"+inf", texts::kTecleaCantidad},
        {"infinity", texts::kTecleaCantidad},
        {"1e29", texts::kTecleaCantidad},
        {"12345678901234567890123", texts::kMayorAlSaldo},
        {"0.0001", {}, 0.0001},
        {"+12.5", {}, 12.5},
        {"100", {}, 100},
    };
    // Follows the expected balance through the accepted cases: 240 - 0.0001 - 12.5 - 100 =
    // 127.4999. A refused case must leave it unchanged.
    double balance = 240;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const qint64 payments = count("select count(*) from tblCtrl_Kardexcuentasxpagar");
        messages.texts.clear();
        // Assigned afresh each round, so an answer left unused by a refusal does not pile up for
        // the next case.
        messages.answers = {true};
        screen->TxtCantidad->setText(c.amount);
        screen->BtnPagar->click();
        if (c.refusal.isEmpty()) {
            balance -= c.paid;
            EXPECT_EQ(count("select count(*) from tblCtrl_Kardexcuentasxpagar"), payments + 1);
        } else {
            EXPECT_EQ(messages.texts, QStringList{c.refusal});
            EXPECT_EQ(count("select count(*) from tblCtrl_Kardexcuentasxpagar"), payments);
        }
        // Compared with a tolerance because amounts like 0.0001 have no exact binary form and the
        // subtractions accumulate.
        EXPECT_NEAR(saldo(), balance, 1e-9);
        main->mdiArea()->setActiveSubWindow(main->mdiArea()->subWindowList().first());
    }
    // The service refuses what a screen would not let through.
    Payables payables(*ctx);
    // Read after the payments above, so its balance is current and a refusal comes from the
    // amount, not from a stale row.
    const Payable row = payables.unpaid(3).first();
    for (const double amount :
         {-50.0, 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e29})
        EXPECT_NE(payables.pay(row, amount), Payables::PayResult::Paid) << amount;
    EXPECT_NEAR(saldo(), balance, 1e-9);
    expectPaymentsMatch();
}

TEST_P(PayablesTest, TwoStationsPayingTheSameBalance) {
    saveP2();
    capture.reset();  // its product lookup would keep a read open on this connection
    Payables here(*ctx);
    // Read before the other station pays, so this copy keeps saying 240 after the stored balance
    // has dropped to 0.
    const Payable row = here.unpaid(3).first();
    // A second context on the same home stands in for the other station, with its own session and
    // main database.
    auto other = std::make_unique<core::AppContext>(home(), messages, clock);
    other->openMainDatabase();
    other->session().logIn(2, other->session().NombreUsuario());
    Payables there(*other);
    EXPECT_EQ(there.pay(there.unpaid(3).first(), 240), Payables::PayResult::Paid);
    // This station still shows 240 to pay.
    EXPECT_EQ(here.pay(row, row.saldo), Payables::PayResult::Changed);
    EXPECT_EQ(count("select count(*) from tblCtrl_Kardexcuentasxpagar"), 1);
    EXPECT_DOUBLE_EQ(saldo(), 0);
    expectPaymentsMatch();
    other.reset();
}

TEST_P(PayablesTest, OverdueRowsAllSuppliersAndTheStatement) {
    saveP2();
    ctx->cnn().insert("tbl_app_proveedores", {{"Id", 4}, {"Nombre", "Abastos Sur"}});
    // The two due times lie a minute either side of the test's current time, to pin down where
    // overdue begins. Supplier 3 now owes 240 + 50 = 290, and supplier 4 owes 50.
    for (const auto& [proveedor, documento, vence] :
         {std::tuple{4, 11, "2024-05-17 10:29:00"}, std::tuple{3, 12, "2024-05-17 10:31:00"}})
        ctx->cnn().insert("tblctrl_cuentasxpagar", {{"Proveedor", proveedor},
                                                    {"Cantidad", 50},
                                                    {"Documento", documento},
                                                    {"Fecha", "2024-05-01 10:00:00"},
                                                    {"Pagado", false},
                                                    {"FechaVencimiento", vence},
                                                    {"Saldo", 50},
                                                    {"Compra", 0}});
    TFrmCuentasxPagar* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->DBGrid1->rowCount(), 2);
    EXPECT_EQ(screen->DBGrid1->item(0, 0)->background().color(), QColor(255, 128, 0));  // due in March
    EXPECT_EQ(screen->DBGrid1->item(1, 0)->background().style(), Qt::NoBrush);          // due a minute from now
    // Listing all suppliers brings in the third row and shows column 5, the supplier name, which
    // stays hidden while one supplier is chosen. The total becomes 290 + 50 = 340.
    screen->chktodos->click();
    ASSERT_EQ(screen->DBGrid1->rowCount(), 3);
    EXPECT_FALSE(screen->DBGrid1->isColumnHidden(5));
    EXPECT_EQ(screen->DBGrid1->item(1, 5)->text(), "Abastos Sur");
    EXPECT_EQ(screen->DBGrid1->item(1, 0)->background().color(), QColor(255, 128, 0));  // a minute ago
    EXPECT_EQ(screen->lbltotal->text(), "$340.00");
    screen->chktodos->click();
    EXPECT_EQ(screen->DBGrid1->rowCount(), 2);

    const report::TemplateLocator locator(home(), report::shippedTemplatesFolder());
    // The statement takes no supplier, so it covers both even though the screen is back to showing
    // one.
    const QStringList statement = printed(
        report::layoutReport(locator.load(Payables::kStatement), Payables(*ctx).statement(), home()));
    for (const char* expected : {"Estado de Cuenta, Cuentas por Pagar", "Total Distribuidora Norte", "$290.00",
                                 "Total Abastos Sur", "$50.00", "Total General:", "$340.00"})
        EXPECT_TRUE(statement.contains(QString::fromUtf8(expected))) << expected;
    screen->BitBtn5->click();
    EXPECT_NE(qobject_cast<report::PreviewWindow*>(main->mdiArea()->activeSubWindow()->widget()), nullptr);

    // Rights 60 to 63 are gone from this set. Hiding and showing the screen makes it apply the new
    // rights, which turns off paying and the statement.
    grant(2, {51, 59});
    screen->hide();
    screen->show();
    EXPECT_FALSE(screen->BitBtn5->isEnabled());
    EXPECT_FALSE(screen->TxtCantidad->isVisibleTo(screen));
    EXPECT_FALSE(screen->BitBtn3->isEnabled());
    EXPECT_FALSE(screen->BitBtn6->isEnabled());
}

MORVA_ON_BOTH_ENGINES(PayablesTest);

}  // namespace
}  // namespace morva::goods::test
