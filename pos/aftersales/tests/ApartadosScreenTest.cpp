/*
 * Drives the layaway window through its widgets and checks the effect in the grids, in the
 * database and in the recorded receipts. The fixture registers the module and seeds customers and
 * products; a test then adds its layaways, grants modules, opens the main window and last the
 * layaway window, which reads all of that as it opens. Replies to confirmations are queued in
 * messages.answers before the click that asks, and shown messages collect in messages.texts.
 * Receipts end up in sink instead of on a device.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "pos/aftersales/AfterSalesModule.h"
#include "pos/aftersales/layaways/Apartados.h"
#include "pos/aftersales/layaways/HistorialPagosApar.h"
#include "pos/aftersales/layaways/LayawayTexts.h"
#include "pos/aftersales/tests/LayawayFixture.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

namespace t = layaway_text;

class ApartadosScreen : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        registerAfterSalesModule(modules);
        seedLayawayData(*ctx);
    }
    // Builds the window directly, unlike the ribbon action, so that it gets this fixture's sink
    // and its receipts can be counted.
    TFrmApartados* open() {
        auto* apartados = new TFrmApartados(*ctx, &sink);
        main->openWidget(apartados);
        return apartados;
    }
    double value(const QString& sql) { return ctx->cnn().scalar(sql).toDouble(); }

    devices::test::RecordingSink sink;
};

TEST_P(ApartadosScreen, TheRibbonOpensTheListWithItsModulesFiltersAndWallet) {
    const int a = addLayaway(ctx->cnn(), 100, {{1, 1, 500}});
    // Lines are product, quantity and price: 2 x 150 + 1 x 50 = 350, with 100 paid.
    const int b = addLayaway(ctx->cnn(), 100, {{2, 2, 150}, {1, 1, 50}});
    ctx->cnn().exec("UPDATE tbl_app_saldosapartados SET Cliente = 16 WHERE Id = :id", {{"id", b}});
    // Modules 151 and 193 are left out on purpose, to show that their buttons stay disabled while
    // the others work.
    grant(2, {78, 150, 152});
    openMainWindow(2);
    main->action("AcApartados")->trigger();
    // The window was opened by the ribbon, so it is fetched as the newest subwindow.
    auto* w = qobject_cast<TFrmApartados*>(main->mdiArea()->subWindowList().last()->widget());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->BitBtn1->isEnabled());
    EXPECT_FALSE(w->BitBtn2->isEnabled());  // module 151
    EXPECT_TRUE(w->BitBtn3->isEnabled());
    EXPECT_FALSE(w->BitBtn5->isEnabled());  // module 193
    ASSERT_EQ(w->DBGrid1->rowCount(), 2);
    EXPECT_EQ(w->DBGrid1->item(0, 1)->text(), "Ana Ruiz");
    // The first layaway's customer has a card: its balance shows, locked.
    EXPECT_EQ(w->DBGrid3->rowCount(), 1);
    EXPECT_FALSE(w->Edit4->isHidden());
    EXPECT_FALSE(w->Edit4->isEnabled());
    EXPECT_EQ(w->Edit4->text(), "$450.00");
    EXPECT_EQ(w->wallet(), "MON000123");

    // The second layaway belongs to customer 16, for whom no wallet balance is shown, so the box
    // disappears on the change of row.
    w->DBGrid1->selectRow(1);
    EXPECT_EQ(w->LblCliente->text(), "Beto Sol");
    EXPECT_EQ(w->DBGrid3->rowCount(), 2);
    EXPECT_TRUE(w->Edit4->isHidden());

    QTest::keyClicks(w->Edit3, QString::number(b));
    ASSERT_EQ(w->DBGrid1->rowCount(), 1);
    // Typing a name empties the number filter. If the two were combined, the number of b and "ana"
    // would match nothing; instead layaway a is found, regardless of case.
    QTest::keyClicks(w->Edit1, "ana");
    EXPECT_TRUE(w->Edit3->text().isEmpty());
    ASSERT_EQ(w->DBGrid1->rowCount(), 1);
    EXPECT_EQ(w->DBGrid1->item(0, 0)->text(), QString::number(a));
    w->Edit1->clear();
    EXPECT_EQ(w->DBGrid1->rowCount(), 2);
    closeChildren();
}

TEST_P(ApartadosScreen, ADepositByCardReadTakesTheWalletAndResetsTheTender) {
    const int b = addLayaway(ctx->cnn(), 100, {{2, 2, 150}, {1, 1, 200}});  // 500 / -400
    ctx->cnn().exec("UPDATE tbl_app_saldosapartados SET Cliente = 16 WHERE Id = :id", {{"id", b}});
    grant(2, {78, 150, 151});
    openMainWindow(2);
    TFrmApartados* w = open();
    w->RbMonedero->click();
    EXPECT_TRUE(w->Edit4->isEnabled());
    EXPECT_EQ(w->Edit4->text(), t::kLeeMonedero);
    // Without a card read nothing is paid.
    QTest::keyClicks(w->Edit2, "100");
    // Return in the amount box pays. The refusal leaves the 100 in place, and the later Return
    // uses it again.
    QTest::keyClick(w->Edit2, Qt::Key_Return);
    EXPECT_EQ(messages.texts.last(), t::kSinMonedero);
    // Not a card: ignored. A card (of any customer): loaded.
    w->Edit4->setText("XYZ000123");
    QTest::keyClick(w->Edit4, Qt::Key_Return);
    EXPECT_TRUE(w->wallet().isEmpty());
    w->Edit4->setText("MON000123");
    QTest::keyClick(w->Edit4, Qt::Key_Return);
    EXPECT_EQ(w->wallet(), "MON000123");
    EXPECT_EQ(w->Edit4->text(), "$450.00");
    // Pays the 100 still in the box: the wallet falls from 450 to 350, the payment lands in the
    // Cheque column, and the paid amount rises from 100 to 200.
    QTest::keyClick(w->Edit2, Qt::Key_Return);
    EXPECT_EQ(messages.texts.last(), t::kPagoAbonado);
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_Monedero"), 350);
    EXPECT_DOUBLE_EQ(value("SELECT MAX(Cheque) FROM tbl_app_saldospagosapartados"), 100);
    EXPECT_TRUE(w->Edit2->text().isEmpty());
    // The tender goes back to cash after a payment, so the next one cannot draw on the same card
    // without a new choice.
    EXPECT_TRUE(w->RbEfectivo->isChecked());
    EXPECT_TRUE(w->Edit4->isHidden());
    EXPECT_EQ(w->DBGrid1->item(0, 2)->text(), "$200.00");
    EXPECT_EQ(sink.previewed.size(), 1u);

    // Paid off in cash: out of the default list.
    messages.answers = {true};
    // Settles the remaining 300 of 500. The message ends with the layaway's total and not with the
    // amount just paid.
    w->BitBtn2->click();
    EXPECT_EQ(messages.texts.last(), t::kLiquidado + "500");
    EXPECT_EQ(w->DBGrid1->rowCount(), 0);
    // Settled layaways are left out of the default list; this box brings them back.
    w->ChkTodos->click();
    ASSERT_EQ(w->DBGrid1->rowCount(), 1);
    EXPECT_EQ(w->DBGrid1->item(0, 6)->text(), "500");
    closeChildren();
}

TEST_P(ApartadosScreen, TheHistoryCancelsAPaymentPaintsItAndRefreshesTheLayaways) {
    // 2 x 250 = 500 with 200 paid leaves -300; the deposit of 100 below brings it to -200.
    const int a = addLayaway(ctx->cnn(), 200, {{1, 2, 250}});
    grant(2, {78, 150, 153, 193});
    openMainWindow(2);
    TFrmApartados* w = open();
    QTest::keyClicks(w->Edit2, "100");
    w->BitBtn1->click();
    ASSERT_EQ(w->DBGrid1->item(0, 3)->text(), "-$200.00");

    bool checked = false;
    // The click on BitBtn4 blocks while the modal history is open, so the checks are queued first
    // and run inside the dialog's event loop. The captured locals stay valid because the click
    // returns only after the dialog closes.
    QTimer::singleShot(0, [&] {
        auto* h = qobject_cast<TFrmHistorialPagosApar*>(QApplication::activeModalWidget());
        if (!h) return;
        // The initial 200 counts as a payment too, next to the deposit of 100.
        ASSERT_EQ(h->DBGrid1->rowCount(), 2);
        EXPECT_FALSE(h->BitBtn1->isHidden());
        messages.answers = {true};
        h->BitBtn1->click();  // the newest: the deposit of 100
        // A cancelled payment can be neither cancelled again nor reprinted, so both buttons hide;
        // selecting the other payment brings the reprint back.
        EXPECT_TRUE(h->BitBtn1->isHidden());
        EXPECT_TRUE(h->BitBtn3->isHidden());
        EXPECT_EQ(h->DBGrid1->item(0, 0)->background().color(), QColor(255, 119, 122));
        h->DBGrid1->selectRow(1);
        EXPECT_FALSE(h->BitBtn3->isHidden());
        h->BitBtn3->click();
        checked = true;
        h->accept();
    });
    w->BitBtn4->click();
    // Proves the queued checks ran to their end; an early return in them would leave this false.
    EXPECT_TRUE(checked);
    // Cancelling the 100 takes the balance from -200 back to -300, and the window behind shows it
    // once the dialog has closed.
    EXPECT_EQ(w->DBGrid1->item(0, 3)->text(), "-$300.00");
    EXPECT_EQ(sink.previewed.size(), 2u);  // the deposit's receipt and the reprint

    // Removing the selected product: back to stock, the total follows.
    w->DBGrid3->selectRow(0);
    messages.answers = {true};
    messages.texts.clear();
    // Sets the layaway to nothing paid and 500 owed, directly in the table, before its product is
    // removed.
    ctx->cnn().exec("UPDATE tbl_app_saldosapartados SET Abonado = 0, Cambio = -500 WHERE Id = :id", {{"id", a}});
    w->BitBtn5->click();
    EXPECT_EQ(messages.texts, QStringList{t::kConfirmaEliminarProducto});
    EXPECT_EQ(w->DBGrid3->rowCount(), 0);
    // Stock ends at 12 once the 2 units of the removed line have gone back.
    EXPECT_DOUBLE_EQ(value("SELECT Existencia FROM tbl_app_productos WHERE Id = 1"), 12);
    closeChildren();
}

// TEST_P cases run only for an instantiated suite, so a further suite needs its own line like
// this.
MORVA_ON_BOTH_ENGINES(ApartadosScreen);

}  // namespace
}  // namespace morva::aftersales::test
