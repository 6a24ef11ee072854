/*
 * Runs the cash cut window against a real database: opening it once, moving through its boxes with
 * Enter, locking and unlocking them, and finishing a cut when printing fails. Two tests reach the
 * window through the menu action, while the printing test builds it directly to hand it a sink
 * that throws. Permissions are granted before the main window opens, because they decide which
 * controls are enabled. Results are checked on the boxes, in the recorded messages and in the cash
 * cut tables.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "pos/aftersales/AfterSalesModule.h"
#include "pos/aftersales/cashcut/CashCutService.h"
#include "pos/aftersales/cashcut/CorteDeCaja.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "pos/devices/TicketSink.h"
#include "reporting/ReportError.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

class CorteDeCajaScreen : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        registerAfterSalesModule(modules);
    }
    // Returns the newest sub window's form, or null when there is none or it holds another widget.
    // Callers assert on the result before using it.
    TFrmCorteDeCaja* open() {
        main->action("AcCorteCaja")->trigger();
        const QList<QMdiSubWindow*> windows = main->mdiArea()->subWindowList();
        return windows.isEmpty() ? nullptr : qobject_cast<TFrmCorteDeCaja*>(windows.last()->widget());
    }
};

TEST_P(CorteDeCajaScreen, OnceOpenEnterWalksTheBoxesAndProcessDeclares) {
    grant(2, {6});
    openMainWindow(2);
    ctx->conf().ConfHImpCorte = 0;  // nothing printed
    // Cash gathered so far by user 2. Processing the cut must empty this table, which is checked
    // at the end.
    ctx->cnn().insert("tbl_tmp_efectivoacumulado", {{"Usuario", 2}, {"CantidadAcumulada", 50}});
    TFrmCorteDeCaja* corte = open();
    ASSERT_TRUE(corte);
    EXPECT_EQ(corte->CmbUsuarios->currentText(), "Cajero Uno");
    EXPECT_FALSE(corte->CmbUsuarios->isEnabled());  // module 140
    EXPECT_FALSE(corte->BitBtn3->isEnabled());      // module 7
    main->action("AcCorteCaja")->trigger();
    EXPECT_EQ(messages.texts.last(), "La ventana de corte de caja ya se encuentra abierta, gracias!");
    messages.texts.clear();
    // The second way in must meet the same guard: same message, and still one window.
    main->openCashCut();  // the sales screen's button
    EXPECT_EQ(messages.texts, QStringList{"La ventana de corte de caja ya se encuentra abierta, gracias!"});
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);

    main->activateWindow();
    // A widget reports focus while its window is the active one, so the focus checks below depend
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    corte->Edit3->setFocus();
    corte->Edit3->clear();
    // The second point and the letter are dropped as they are typed, so 1, 2, point, 5 and 0
    // remain.
    QTest::keyClicks(corte->Edit3, "12.5.0a");  // one separator, digits only
    EXPECT_EQ(corte->Edit3->text(), "12.50");
    const QList<QWidget*> order = {corte->Edit1, corte->Edit9, corte->Edit5, corte->Edit6, corte->BtnProcesar};
    QWidget* box = corte->Edit3;
    // The key goes to the box that has just received the focus, so one wrong step breaks the
    // chain. The last press is made in Edit6 and leaves the button focused but not pressed.
    for (QWidget* next : order) {
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(next->hasFocus()) << next->objectName().toStdString();
        box = next;
    }
    corte->Edit1->setText("100");
    corte->BtnProcesar->click();
    EXPECT_FALSE(corte->Edit1->isEnabled());
    EXPECT_FALSE(corte->Edit3->isEnabled());
    // The 100 typed in Edit1 is stored as Efectivo, and the 12.50 left in Edit3 by the typing test
    // as SaldoInicial.
    EXPECT_DOUBLE_EQ(ctx->cnn().scalar("SELECT Efectivo FROM tbl_app_cortedecaja WHERE Usuario = 2").toDouble(), 100);
    EXPECT_DOUBLE_EQ(ctx->cnn().scalar("SELECT SaldoInicial FROM tbl_app_cortedecaja").toDouble(), 12.5);
    EXPECT_EQ(ctx->cnn().scalar("SELECT COUNT(*) FROM tbl_tmp_efectivoacumulado").toInt(), 0);

    closeChildren();
    EXPECT_FALSE(main->windowOf("TFrmCorteDeCaja"));
}

// With modules 7 and 140 granted, the user list and the unlock button can be used.
TEST_P(CorteDeCajaScreen, UnlockOpensTheBoxesAgain) {
    grant(2, {6, 7, 140});
    openMainWindow(2);
    TFrmCorteDeCaja* corte = open();
    ASSERT_TRUE(corte);
    EXPECT_TRUE(corte->CmbUsuarios->isEnabled());
    corte->Edit3->setText("300");
    corte->BitBtn1->click();
    EXPECT_FALSE(corte->Edit3->isEnabled());
    // The lock follows the selected user's stored row. Without a row the box is open and shows 0;
    // going back to the cashier brings the saved 300 again.
    corte->CmbUsuarios->setCurrentIndex(0);  // "Todos": no row yet
    EXPECT_TRUE(corte->Edit3->isEnabled());
    EXPECT_EQ(corte->Edit3->text(), "0");
    corte->CmbUsuarios->setCurrentText("Cajero Uno");
    EXPECT_EQ(corte->Edit3->text(), "300");
    corte->BitBtn3->click();
    EXPECT_TRUE(corte->Edit3->isEnabled());
}

// The machine has no printer at all.
struct NoPrinter : devices::TicketSink {
    void print(const report::Document&, const QString&) override { fail(); }
    void preview(const report::Document&, const QString&) override { fail(); }
    void writeText(const QStringList&, const QString&) override { fail(); }
    // Shared by the three overrides, so whichever way the window tries to print, it meets the same
    // error.
    static void fail() { throw report::ReportError(QStringLiteral("No hay ninguna impresora instalada.")); }
};

// A printing error must not undo or stop the cut: the message is shown and the closing question
// still follows.
TEST_P(CorteDeCajaScreen, WithoutAPrinterTheErrorIsShownAndTheCutFinishes) {
    grant(2, {6});
    openMainWindow(2);
    ctx->conf().ConfHImpCorte = 1;
    ctx->conf().ConfCImpCorte = 1;
    ctx->cnn().insert("tbl_tmp_efectivoacumulado", {{"Usuario", 2}, {"CantidadAcumulada", 50}});
    ctx->cnn().insert("tbl_app_KardexRetiros",
                      {{"Fecha", "2024-03-15 10:00:00"}, {"Cantidad", 20}, {"Usuario", 2}, {"Corte", false}});
    // Declared before the window, which keeps a pointer to it, so that it is destroyed after the
    // window.
    NoPrinter printer;
    TFrmCorteDeCaja corte(*ctx, &printer);
    corte.show();
    corte.ChkCorte->setChecked(true);
    corte.Edit1->setText("80");
    // One yes is enough: the printer error takes no answer and the question about closing the cut
    // uses it.
    messages.answers = {true};
    corte.BtnProcesar->click();
    EXPECT_EQ(messages.texts, (QStringList{"No hay ninguna impresora instalada.", kCerrarCorte}));
    EXPECT_FALSE(corte.Edit1->isEnabled());
    EXPECT_DOUBLE_EQ(ctx->cnn().scalar("SELECT Efectivo FROM tbl_app_cortedecaja WHERE Usuario = 2").toDouble(), 80);
    EXPECT_EQ(ctx->cnn().scalar("SELECT COUNT(*) FROM tbl_tmp_efectivoacumulado").toInt(), 0);
    // No open row may remain in either table, including the withdrawal inserted above with Corte
    // false. The false literal comes from the dialect because the engines may write it
    // differently.
    for (const char* table : {"tbl_app_cortedecaja", "tbl_app_KardexRetiros"})
        EXPECT_EQ(ctx->cnn()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Corte = %2")
                                  .arg(table, ctx->cnn().dialect().boolean(false)))
                      .toInt(),
                  0)
            << table;
}

// Runs the suite once for each of the two engines.
MORVA_ON_BOTH_ENGINES(CorteDeCajaScreen);

}  // namespace
}  // namespace morva::aftersales::test
