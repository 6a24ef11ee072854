/*
 * Drives the finance windows as a user would, by filling dialogs, pressing buttons and clicking
 * headers, and then checks the grids, the messages and the tables. A test opens a window through
 * its menu action, arms an answer for the dialog with answer(), and presses the button that opens
 * it. The order is fixed: the answer has to be armed first, because the button's click comes back
 * only when the dialog is closed. Confirmations are answered from messages.answers, and the texts
 * shown collect in messages.texts. Rows inserted directly by SQL stand for data that was there
 * before the window opened or that arrived while it was open.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "pos/core/MainWindow.h"
#include "pos/reports/finance/Activos.h"
#include "pos/reports/finance/AddBancos.h"
#include "pos/reports/finance/ChequesPre.h"
#include "pos/reports/finance/Egresos.h"
#include "pos/reports/finance/Finanzas.h"
#include "pos/reports/finance/ModActivos.h"
#include "pos/reports/finance/ModMovimientos.h"
#include "pos/reports/finance/ModPasivos.h"
#include "pos/reports/finance/MovCheques.h"
#include "pos/reports/finance/MovCuentas.h"
#include "pos/reports/finance/MovPasivos.h"
#include "pos/reports/finance/RowColours.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

// The modules a window is opened with unless a test names fewer, as the one about the liability
// tabs does.
QList<int> financeModules() { return {51, 52, 55, 56, 57, 58, 90, 105}; }

class FinanceListsTest : public ReportsTest {
protected:
    // The result can be null, so callers assert it before touching a widget.
    template <class Screen>
    Screen* openFinance(const QString& action, const QList<int>& modulos = financeModules()) {
        return open<Screen>(action, modulos);
    }
    // Runs `fill` on the dialog once it shows, then presses its "&Aceptar".
    template <class Dialog>
    void answer(const std::function<void(Dialog&)>& fill) {
        // With a delay of zero the timer fires as soon as an event loop runs, which here is the
        // dialog's own. `fill` is copied into the lambda because answer() has returned by then;
        // what `fill` itself captures by reference lives in the test body, which is still waiting
        // in the click.
        QTimer::singleShot(0, [this, fill] {
            auto& dialog = ctx->dialogs().get<Dialog>();
            fill(dialog);
            dialog.BtnAceptar->click();
            if (dialog.isVisible()) dialog.reject();  // a refusal leaves it open
        });
    }
    // Writes the balance directly, so the account has no history row and the history counts in the
    // tests reflect the windows' own changes.
    int account(const QString& banco, double saldo) {
        return int(ctx->cnn().insertReturningId("tbl_app_cuentasbancos",
                                                {{"Cuenta", "01"}, {"Banco", banco}, {"saldo", saldo}}));
    }
    double saldo(const QString& table, int id) {
        return ctx->cnn().scalar("SELECT saldo FROM " + table + " WHERE Id = :id", {{"id", id}}).toDouble();
    }
    int count(const QString& table) { return ctx->cnn().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    // Reads the cells from top to bottom as shown, so it also reveals the sort order. Each row
    // needs an item in that column, since the pointer is used unchecked.
    static QStringList columnOf(QTableWidget* grid, int column) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, column)->text();
        return out;
    }
    // Counts the windows inside the main one; tests compare it before and after an action to see
    // whether a preview or a second window was opened.
    int childWindows() { return int(main->mdiArea()->subWindowList().size()); }
};

TEST_P(FinanceListsTest, BankMovementsAddedModifiedAndDeletedThroughTheList) {
    const int a = account("A", 1000);
    const int b = account("B", 1000);
    auto* screen = openFinance<TFrmMovCuentas>("AcMovimientosCuentas");
    ASSERT_TRUE(screen);

    // The filler presses the button itself and answer() presses it again on the dialog still open,
    // so the check below reads the first message rather than the last.
    answer<TFrmAddBancos>([](TFrmAddBancos& d) { d.BtnAceptar->click(); });  // no account chosen
    screen->BtnAnadir->click();
    EXPECT_EQ(messages.texts.value(0), "Por favor selecciona una cuenta, gracias!");

    answer<TFrmAddBancos>([&](TFrmAddBancos& d) {
        d.chooseCuenta(a);
        d.RbDeposito->setChecked(true);
        d.TxtCantidad->setText("200");
        d.MemoConcepto->setPlainText("Venta");
    });
    screen->BtnAnadir->click();
    // The refused attempt has changed nothing: 1,000 + 200 = 1,200, with a single row in the grid.
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", a), 1200);
    ASSERT_EQ(screen->DBGrid6->rowCount(), 1);
    EXPECT_EQ(screen->DBGrid6->item(0, 0)->background().color(), kRowGreen);

    // The buttons act on the grid's current row, so it is chosen again after each change to the
    // list.
    screen->DBGrid6->setCurrentCell(0, 0);
    answer<TFrmAddBancos>([&](TFrmAddBancos& d) {
        EXPECT_EQ(d.TxtCantidad->text(), "200");
        // Changes account, type and amount in one go. A gives back the deposit, 1,200 - 200 =
        // 1,000, and B pays the new amount, 1,000 - 50 = 950.
        d.chooseCuenta(b);
        d.RbRetiro->setChecked(true);
        d.TxtCantidad->setText("50");
    });
    screen->BtnModificar->click();
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", a), 1000);
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", b), 950);
    EXPECT_EQ(screen->DBGrid6->item(0, 3)->text(), "-$50.00");
    EXPECT_EQ(screen->DBGrid6->item(0, 0)->background().color(), kRowRed);
    // Two changes with two accounts each: the addition and the modification both leave a row for A
    // and one for B.
    EXPECT_EQ(count("tbl_hist_bancos"), 4);

    // Queued before the click, because the question is asked and answered while the click runs.
    messages.answers = {true};
    screen->DBGrid6->setCurrentCell(0, 0);
    screen->BtnBorrar->click();
    EXPECT_EQ(messages.texts.last(), "¿En verdad quieres eliminar el movimiento?");
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", b), 1000);
    EXPECT_EQ(screen->DBGrid6->rowCount(), 0);
}

TEST_P(FinanceListsTest, AMovementOfADeletedAccountIsNotModified) {
    // No account has the id 77. The movement is still listed, with the account's cell blank,
    // instead of vanishing from the grid.
    ctx->cnn().insert("tbl_app_bancos",
                      {{"Cuenta", 77}, {"Tipo", 2}, {"Cantidad", 10}, {"Fecha", "2024-05-17 09:00:00"}});
    auto* screen = openFinance<TFrmMovCuentas>("AcMovimientosCuentas");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->DBGrid6->item(0, 2)->text(), "");
    screen->DBGrid6->setCurrentCell(0, 0);
    // No answer is armed here: the refusal has to come before the dialog, which would otherwise
    // stay open with nothing to close it.
    screen->BtnModificar->click();
    EXPECT_EQ(messages.texts.last(), "No se puede modificar un movimiento de una cuenta que ya no existe gracias");
}

TEST_P(FinanceListsTest, SortingKeepsTheDateRangeAndPrintsAsShown) {
    const int a = account("A", 0);
    // Ids 1 and 2 fall on the test clock's day and id 3 a week earlier, so the date range can be
    // told from the sort order.
    for (const char* fecha : {"2024-05-17 09:00:00", "2024-05-17 11:00:00", "2024-05-10 09:00:00"})
        ctx->cnn().insert("tbl_app_bancos",
                          {{"Cuenta", a}, {"Tipo", 2}, {"Cantidad", 10}, {"Fecha", fecha}, {"Concepto", fecha}});
    auto* screen = openFinance<TFrmMovCuentas>("AcMovimientosCuentas");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->DBGrid6->rowCount(), 3);
    screen->ChkTodasFechas->setChecked(false);  // today, 2024-05-17
    EXPECT_EQ(screen->DBGrid6->rowCount(), 2);
    // Emits the header's signal directly, without a mouse event. Id 3 must stay out: a sort that
    // rebuilt the query without its conditions would bring it back.
    screen->DBGrid6->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(columnOf(screen->DBGrid6, 0), (QStringList{"2", "1"}));  // first click descending
    // The direction is shared by the columns: this is the first click on this header, yet it
    // ascends because the click before it descended.
    screen->DBGrid6->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(columnOf(screen->DBGrid6, 0), (QStringList{"1", "2"}));
    const int before = childWindows();
    screen->BtnImprimir->click();
    EXPECT_EQ(childWindows(), before + 1);
}

TEST_P(FinanceListsTest, ExpenseWithItsBankPostingAndReceipt) {
    const int a = account("A", 0);
    ctx->cnn().insert("tbl_app_categoriasfinanzas", {{"Categoria", "Renta"}});
    ctx->cnn().insert("tbl_app_categoriasfinanzas", {{"Categoria", "Luz"}});
    auto* screen = openFinance<TFrmEgresos>("AcEgresos");
    ASSERT_TRUE(screen);

    // Only the title is filled in, so the missing category is what the dialog reports.
    answer<TFrmModMovimientos>([](TFrmModMovimientos& d) { d.txttitulo->setText("Local"); });
    screen->BtnAnadir->click();
    EXPECT_EQ(messages.texts.last(), "Por favor selecciona una categoría, gracias!");

    const int before = childWindows();
    answer<TFrmModMovimientos>([&](TFrmModMovimientos& d) {
        EXPECT_TRUE(d.ChkBancos->isVisible());
        // The title is copied into the description as it is typed, so it has to be set first;
        // setting it after "Mayo" could overwrite that text. The type is left as it opens, and the
        // negative amounts below show that it opens as a withdrawal.
        d.txttitulo->setText("Local");
        EXPECT_EQ(d.desc->toPlainText(), "Local");
        d.desc->setPlainText("Mayo");
        d.chooseCategoria(
            ctx->cnn().scalar("SELECT Id FROM tbl_app_categoriasfinanzas WHERE Categoria = 'Renta'").toInt());
        d.TxtSubtotal->setText("100");
        d.TxtIVA->setText("16");
        // The total follows the two boxes at once, 100 + 16, before anything is saved.
        EXPECT_EQ(d.txtcantidad->text(), "116");
        d.ChkBancos->setChecked(true);
        // The account created above is the only one, so it is the first in the list.
        d.CmbCuentas->setCurrentIndex(0);
    });
    screen->BtnAnadir->click();
    QSqlQuery row = ctx->cnn().exec("SELECT Cantidad, SubTotal, IVA, Tipo FROM tbl_app_movimientosfinanzas");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(QList<double>({row.value(0).toDouble(), row.value(1).toDouble(), row.value(2).toDouble()}),
              QList<double>({-116, -100, -16}));
    EXPECT_EQ(ctx->cnn().scalar("SELECT Concepto FROM tbl_app_bancos").toString(), "Local-Mayo");
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", a), -116);
    EXPECT_EQ(count("tbl_hist_bancos"), 1);
    EXPECT_EQ(childWindows(), before + 1);  // the receipt's preview
    ASSERT_EQ(screen->DBGrid2->rowCount(), 1);
    EXPECT_EQ(screen->DBGrid2->item(0, 3)->text(), "Renta");
    EXPECT_EQ(screen->DBGrid2->item(0, 0)->background().color(), kRowRed);

    // Turning off "all" hands the choice to the ticked categories, and an empty choice lists
    // nothing rather than everything.
    screen->ChkTodasCategorias->setChecked(false);  // nothing ticked: nothing listed
    EXPECT_EQ(screen->DBGrid2->rowCount(), 0);
    screen->LstCategorias->item(1)->setCheckState(Qt::Checked);  // "Renta", after "Luz"
    EXPECT_EQ(screen->DBGrid2->rowCount(), 1);

    screen->DBGrid2->setCurrentCell(0, 0);
    // The stored -116 comes back as 116, since the dialog keeps the sign in the type buttons.
    // Choosing the deposit alone is enough to turn the stored amount positive.
    answer<TFrmModMovimientos>([](TFrmModMovimientos& d) {
        // The bank posting is offered for new entries only. A modification therefore cannot add a
        // second bank movement, nor does it correct the first.
        EXPECT_FALSE(d.ChkBancos->isVisible());
        EXPECT_EQ(d.txtcantidad->text(), "116");
        d.RbDeposito->setChecked(true);
    });
    screen->BtnModificar->click();
    EXPECT_DOUBLE_EQ(ctx->cnn().scalar("SELECT Cantidad FROM tbl_app_movimientosfinanzas").toDouble(), 116);
    EXPECT_EQ(count("tbl_app_bancos"), 1);  // the bank movement stays as it was
}

TEST_P(FinanceListsTest, LiabilitiesAndTheirMovementsThroughTheWindow) {
    auto* screen = openFinance<TFrmFinanzas>("AcPasivos");
    ASSERT_TRUE(screen);
    answer<TFrmModPasivos>([](TFrmModPasivos& d) {
        d.TxtNombre->setText("Préstamo");
        d.TxtCantidad->setText("10000");
    });
    screen->BtnAnadirPasivo->click();
    ASSERT_EQ(screen->DBGrid5->rowCount(), 1);
    EXPECT_EQ(screen->DBGrid5->item(0, 4)->text(), "$10,000.00");
    const int p = ctx->cnn().scalar("SELECT Id FROM tbl_app_pasivos").toInt();

    // The second case builds on the balance of the first: 10,000 - 2,500 = 7,500, then 7,500 +
    // 1,000 = 8,500.
    for (const auto& [pago, amount, expected] : {std::tuple{true, "2500", 7500.0}, std::tuple{false, "1000", 8500.0}}) {
        // The init-captures make copies of the structured bindings, which a C++17 lambda cannot
        // capture by name.
        answer<TFrmMovPasivos>([&, pago = pago, amount = amount](TFrmMovPasivos& d) {
            d.choosePasivo(p);
            (pago ? d.RbPago : d.RbAumento)->setChecked(true);
            d.TxtCantidad->setText(amount);
        });
        screen->BtnAnadirMovimiento->click();
        EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", p), expected);
    }
    // The increase, added last, heads the list and shows the negative sign it is stored with.
    EXPECT_EQ(columnOf(screen->DBGrid7, 2).join(" "), "-$1,000.00 $2,500.00");

    messages.answers = {true};
    // Row 0 is the increase, so deleting it takes 1,000 off again: 8,500 - 1,000 = 7,500. The
    // Delete key asks for confirmation before it does so.
    screen->DBGrid7->setCurrentCell(0, 0);
    QTest::keyClick(screen->DBGrid7, Qt::Key_Delete);
    EXPECT_EQ(messages.texts.last(), "¿Estas seguro de querer borrar el movimiento?");
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", p), 7500);

    screen->DBGrid5->setCurrentCell(0, 0);
    answer<TFrmModPasivos>([](TFrmModPasivos& d) { d.TxtCantidad->setText("12000"); });
    screen->BtnModificarPasivo->click();
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", p), 7500);  // the amount changes, the balance does not

    // A bank deposit of the sales screen refreshes the open window; the action brings it back.
    ctx->cnn().insert("tbl_app_pasivos",
                      {{"Nombre", "Otro"}, {"Cantidad", 5}, {"saldo", 5}, {"Fecha", "2024-05-17 10:00:00"}});
    main->reports().refreshFinance();
    EXPECT_EQ(screen->DBGrid5->rowCount(), 2);
    const int windows = childWindows();
    // Triggering the action while the window is open must reuse it, so the number of child windows
    // stays the same.
    main->action("AcPasivos")->trigger();
    EXPECT_EQ(childWindows(), windows);
    EXPECT_TRUE(main->windowOf("TFrmFinanzas"));
}

TEST_P(FinanceListsTest, LiabilityTabsFollowTheModules) {
    auto* screen = openFinance<TFrmFinanzas>("AcPasivos", {51, 57, 58});
    ASSERT_TRUE(screen);
    // The permission is withdrawn after the window has opened, so the tab can only disappear if
    // the window looks at the permissions again when it is activated.
    ctx->cnn().exec("DELETE FROM tbl_app_permisos WHERE Modulo = 58");
    QEvent activate(QEvent::WindowActivate);
    // sendEvent() delivers before it returns and does not take ownership, so the event may live on
    // the stack and the tabs can be checked right away.
    QApplication::sendEvent(screen, &activate);
    EXPECT_TRUE(screen->PageControl1->isTabVisible(0));
    EXPECT_FALSE(screen->PageControl1->isTabVisible(1));
}

TEST_P(FinanceListsTest, ChequesColouredByWhatTheAccountHolds) {
    const int poor = account("A", 900);
    const int rich = account("B", 1000);
    // The due dates are counted from the test's clock and not from the computer's, so the rows
    // keep their colours whatever day the test runs.
    const QDateTime now = clock.now();
    for (const auto& [cuenta, vence] :
         {std::pair{poor, now.addDays(1)}, std::pair{rich, now.addDays(1)}, std::pair{poor, now.addDays(-6)}})
        ctx->cnn().insert("tbl_app_cheques", {{"NoCheque", "1"},
                                              {"Cuenta", cuenta},
                                              {"Cantidad", 1000},
                                              {"Proveedor", "P"},
                                              {"FechaVencimiento", vence.toString("yyyy-MM-dd HH:mm:ss")}});
    auto* screen = openFinance<TFrmChequesPre>("AcChequesPre");
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->DBGrid3->rowCount(), 3);
    // Both first cheques are for 1,000: an account with 900 does not cover it, one with exactly
    // 1,000 does. The third, six days past due, is left without a colour.
    EXPECT_EQ(screen->DBGrid3->item(0, 1)->background().color(), kRowRed);
    EXPECT_EQ(screen->DBGrid3->item(1, 1)->background().color(), kRowGreen);
    // An unset brush still reports a colour, so its style is what tells that the cell was not
    // painted.
    EXPECT_EQ(screen->DBGrid3->item(2, 1)->background().style(), Qt::NoBrush);

    answer<TFrmMovCheques>([](TFrmMovCheques& d) { d.TxtNoCheque->clear(); });
    screen->BtnAnadir->click();
    EXPECT_EQ(messages.texts.last(), "Faltan datos importantes! Gracias!");
    answer<TFrmMovCheques>([](TFrmMovCheques& d) {
        d.TxtNoCheque->setText("77");
        d.TxtCantidad->setText("50");
        d.TxtProveedor->setText("Renta");
    });
    screen->BtnAnadir->click();
    // Three cheques inserted above plus this one; the refused attempt has left no row.
    EXPECT_EQ(screen->DBGrid3->rowCount(), 4);
    EXPECT_EQ(ctx->cnn().scalar("SELECT Status FROM tbl_app_cheques WHERE NoCheque = '77'").toString(), "Activo");
}

TEST_P(FinanceListsTest, AssetsNeedEveryBox) {
    auto* screen = openFinance<TFrmActivos>("AcCatalogoActivos");
    ASSERT_TRUE(screen);
    // Cost, months and resale value stay empty, and a single message covers the three of them.
    answer<TFrmModActivos>([](TFrmModActivos& d) { d.TxtNombre->setText("Camioneta"); });
    screen->BtnAnadir->click();
    EXPECT_EQ(messages.texts.last(), "Faltan datos importantes, gracias");
    answer<TFrmModActivos>([](TFrmModActivos& d) {
        d.TxtNombre->setText("Camioneta");
        d.TxtCosto->setText("250000");
        d.TxtMeses->setText("60");
        d.TxtReventa->setText("90000.5");
    });
    screen->BtnAnadir->click();
    ASSERT_EQ(screen->DBGrid4->rowCount(), 1);
    // The typed 90000.5 is shown as currency, with thousands separated and two decimals.
    EXPECT_EQ(screen->DBGrid4->item(0, 4)->text(), "$90,000.50");
    messages.answers = {true};
    screen->DBGrid4->setCurrentCell(0, 0);
    screen->BtnBorrar->click();
    EXPECT_EQ(messages.texts.last(), "¿Borrar el activo: Camioneta?");
    EXPECT_EQ(screen->DBGrid4->rowCount(), 0);
}

MORVA_ON_BOTH_ENGINES(FinanceListsTest);

}  // namespace
}  // namespace morva::reports::test
