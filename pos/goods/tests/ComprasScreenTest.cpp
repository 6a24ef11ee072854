/*
 * Tests the purchase screen from the keyboard down to the stored rows. The fixture opens the
 * screen and replaces the product search with one that answers at once; capture then types a line
 * as a user would, and Aceptar saves the purchase. Tests compare the grid, the totals and the
 * exact list of messages, and read the database to see what was or was not stored. The grid keeps
 * one blank row after the captured lines, so its row count is one more than the number of lines.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "pos/core/SearchCallers.h"
#include "pos/core/WallpaperArea.h"
#include "pos/devices/testing/ScaleFake.h"
#include "pos/goods/purchases/Compras.h"
#include "pos/goods/purchases/ComprasGuardadas.h"
#include "pos/goods/purchases/LotesyCaducidades.h"
#include "pos/goods/purchases/PurchaseTexts.h"
#include "pos/goods/tests/PurchaseFixture.h"
#include "reporting/PreviewWindow.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"
#include "tests/support/Shots.h"
#include "tests/support/TextFit.h"

namespace morva::goods::test {
namespace {

namespace col = purchase_col;
namespace texts = purchase_texts;

class ComprasScreenTest : public PurchaseTest {
protected:
    void SetUpWithDatabase() override {
        PurchaseTest::SetUpWithDatabase();
        // Stands in for the product search: it notes who asked and hands back product 101
        // immediately, with no window to close. It has to be registered before a test presses F4.
        modules.screens.addPick("TFrmBuscaProductos", [this](core::AppContext&, const core::PickRequest& request) {
            pickCaller = request.callerCode();
            request.handBack(core::Pick{core::Pick::Kind::Product, {"101"}});
        });
        grant(2, {41, 42, 90});
        openMainWindow(2);
        screen = open<TFrmCompras>("AcCompras");
        ASSERT_NE(screen, nullptr);
    }
    // Types a code, its quantity and its cost as the keyboard would.
    void capture(const QString& code, const QString& cantidad, const QString& costo = {}) {
        screen->Edit3->setText(code);
        QTest::keyClick(screen->Edit3, Qt::Key_Return);
        screen->Edit6->setText(cantidad);
        QTest::keyClick(screen->Edit6, Qt::Key_Return);
        // Without a cost the box keeps what the screen proposed. Return is still pressed there,
        // because that is the key that turns the boxes into a line.
        if (!costo.isEmpty()) screen->Edit5->setText(costo);
        QTest::keyClick(screen->Edit5, Qt::Key_Return);
    }
    void chooseSupplier(const QString& nombre) {
        // An unknown name gives index -1, which leaves no supplier chosen.
        screen->ComboBox1->setCurrentIndex(screen->ComboBox1->findText(nombre));
    }
    // Reads n cells from column first on, as displayed; the row must be filled, since each item is
    // used unchecked.
    QStringList shownLine(int row, int first, int n) {
        QStringList cells;
        for (int c = first; c < first + n; ++c) cells << screen->grid->item(row, c)->text();
        return cells;
    }
    QList<QStringList> linesShown() {
        QList<QStringList> all;
        // row + 1 leaves out the blank last row; with the grid empty but for that row the result
        // is an empty list.
        for (int row = 0; row + 1 < screen->grid->rowCount(); ++row) all << shownLine(row, 1, 12);
        return all;
    }
    // Points the scale settings at the given port. The code in a test must capture a weighed
    // product after this call for the settings to matter.
    void useScale(const QString& port) {
        ctx->conf().ConfBasAct = "1";
        ctx->conf().ConfBasPue = port;
        ctx->conf().ConfBasBPS = "9600";
        ctx->conf().ConfBasPar = "N";
        ctx->conf().ConfBasByt = "8";
        ctx->conf().ConfBasSto = "1";
        ctx->conf().ConfBasDS = "P";
        ctx->conf().ConfBasModelo = "0";
    }

    TFrmCompras* screen = nullptr;
    int pickCaller = 0;
};

// On the smallest desktop the screen opens whole, and the lines it takes
// leave every caption whole, the grid's headers included.
TEST_P(ComprasScreenTest, LinesLeaveEveryCaptionWhole) {
    // The screen opened by the fixture was laid out for another window size, so it is closed and
    // opened again after the resize. The old pointer must not be used in between.
    closeChildren();
    main->resize(morva::test::kSmallestMainWindow);
    QCoreApplication::sendPostedEvents();
    screen = open<TFrmCompras>("AcCompras");
    ASSERT_NE(screen, nullptr);
    auto* window = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    EXPECT_TRUE(main->mdiArea()->viewport()->rect().contains(window->geometry()));
    capture("101", "10", "10");
    capture("7501", "2", "18");
    ASSERT_EQ(screen->grid->rowCount(), 3) << messages.texts.join('\n').toStdString();
    // Pending layout events are delivered first; measured sooner, the captions could still have
    // their old sizes.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(morva::test::clippedTexts(*window), QStringList());
    morva::test::keepShot(*main, QStringLiteral("compras-con-lineas"));
}

TEST_P(ComprasScreenTest, CaptureAndSaveThroughTheWidgets) {
    // The screen is already open from the fixture, so triggering its action again must leave a
    // single window.
    main->action("AcCompras")->trigger();  // one purchase screen at a time
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(main->windowOf("TFrmCompras"));
    EXPECT_TRUE(screen->BitBtn5->isEnabled());
    EXPECT_FALSE(screen->BitBtn4->isEnabled());
    EXPECT_TRUE(screen->BitBtn6->isEnabled());

    QTest::keyClick(screen->Edit3, Qt::Key_F4);
    EXPECT_EQ(pickCaller, core::search_caller::kPurchaseProducts);
    EXPECT_EQ(screen->Edit3->text(), "101");

    screen->ChkCostosCImpuestos->setChecked(true);
    screen->Edit7->setText("10");
    screen->Edit1->setText("20");
    capture("101", "10");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    ASSERT_EQ(screen->grid->rowCount(), 2);
    EXPECT_EQ(shownLine(0, 1, 8),
              QStringList({"101", "Arroz 1kg", "10", "$10.00", "$100.00", "$12.66", "15", "$14.19"}));
    EXPECT_EQ(screen->Label12->text(), "1");
    // 10 units at 10.00 make 100.00, and the 10 typed in Edit7 takes off 10 percent, leaving
    // 90.00. Tax of 16 percent on that is 14.40, which gives the 104.40 below.
    EXPECT_EQ(screen->Label23->text(), "$90.00");
    EXPECT_EQ(screen->Label18->text(), "$14.40");
    EXPECT_EQ(screen->Label14->text(), "$104.40");
    EXPECT_TRUE(screen->Edit3->text().isEmpty());

    // A price typed below the suggestion paints the line red; a quantity recomputes.
    screen->grid->item(0, col::kPrecio1)->setText("14");
    // 14 lies under the 14.19 shown in the line above, while the 15 put back next lies over it.
    EXPECT_EQ(screen->grid->item(0, 1)->background().color(), QColor(Qt::red));
    screen->grid->item(0, col::kPrecio1)->setText("15");
    screen->grid->item(0, col::kCantidad)->setText("20");
    // 20 units at 10.00 are 200.00, less 10 percent: 180.00. A fixed discount of 10 would give
    // 190.00, so this tells the two apart.
    EXPECT_EQ(screen->Label23->text(), "$180.00");
    // Back to 10, because the total checked after saving is worked out from that quantity.
    screen->grid->item(0, col::kCantidad)->setText("10");

    chooseSupplier("Distribuidora Norte");
    screen->Edit8->setText("1001");
    // One answer to saving, one to including the freight, in the order in which the questions
    // come.
    messages.answers = {true, true};
    screen->Aceptar->click();
    EXPECT_EQ(messages.texts, QStringList({texts::kGuardarCompra, texts::kIncluirFlete}));
    // The 104.40 shown on screen plus the freight of 20 from Edit1.
    EXPECT_DOUBLE_EQ(scalar("select Total from tbl_app_saldoscompras").toDouble(), 124.40);
    EXPECT_EQ(screen->grid->rowCount(), 1);
    EXPECT_EQ(screen->ComboBox1->currentIndex(), -1);
    EXPECT_TRUE(screen->Edit8->text().isEmpty());
    EXPECT_EQ(screen->Edit1->text(), "20");  // kept for the next purchase
    bool voucher = false;
    for (QMdiSubWindow* window : main->mdiArea()->subWindowList())
        if (auto* preview = qobject_cast<report::PreviewWindow*>(window->widget())) voucher = preview->pageCount() == 1;
    EXPECT_TRUE(voucher);

    chooseSupplier("Distribuidora Norte");
    screen->Edit8->setText("1001");
    // The same supplier and the same number 1001 are refused with a message and no question,
    // although the grid holds no lines by now.
    messages.texts.clear();
    screen->Aceptar->click();
    EXPECT_EQ(messages.texts, QStringList({texts::kCompraExiste}));
}

// Through the boxes: a quantity whose amount no column holds is refused as
// a quantity with too many digits; a quantity edited so in the grid keeps
// the purchase from being saved, with nothing stored.
TEST_P(ComprasScreenTest, AmountsPastTheLimitAreRefusedThroughTheWidgets) {
    // The second pair matters most: each factor fits by itself, but 10000000 times 10000000000 is
    // a 1 followed by 17 zeros. The third has a quantity that is too long even at a cost of 1.
    for (const auto& [cantidad, costo] : {std::pair{"99999999999999.99", "99999999999999.99"},
                                          std::pair{"10000000", "10000000000"}, std::pair{"1234567890123456", "1"}}) {
        messages.texts.clear();
        capture("101", cantidad, costo);
        EXPECT_EQ(messages.texts, QStringList{texts::kCantidadNoValida}) << cantidad;
        // Just the blank row: the refused line was not added.
        EXPECT_EQ(screen->grid->rowCount(), 1) << cantidad;
    }
    messages.texts.clear();
    capture("101", "10", "10");
    ASSERT_EQ(screen->grid->rowCount(), 2);
    // Typed in the grid, the quantity gets past the check of the boxes, so saving has to catch it.
    screen->grid->item(0, col::kCantidad)->setText("999999999999999");
    chooseSupplier("Distribuidora Norte");
    screen->Edit8->setText("1001");
    messages.texts.clear();
    messages.answers = {true, true};
    screen->Aceptar->click();
    // The message names the line counting from 1. It is the only text, so the check comes before
    // the question about saving.
    EXPECT_EQ(messages.texts, QStringList{texts::kLineaNoValida.arg(1)});
    EXPECT_EQ(count("select count(*) from tbl_app_saldoscompras"), 0);
    // The stock is still the 5 it had before the attempt.
    EXPECT_DOUBLE_EQ(scalar("select Existencia from tbl_app_productos where Id = 101").toDouble(), 5);
}

// A stock worth more than a column holds (a cost the product screen takes,
// 24 in stock): the purchase is saved with no error shown, and the day's
// snapshot keeps that family without a figure.
TEST_P(ComprasScreenTest, AStockValuePastTheLimitLeavesThePurchaseWhole) {
    // 24 units at this cost come to 2399999999999976, two digits longer than the cost itself. The
    // product is not in the purchase; it just belongs to family 2, whose value the snapshot adds
    // up.
    ctx->cnn().exec("update tbl_app_productos set Costo = 99999999999999 where Id = 7501");
    capture("101", "10", "10");
    chooseSupplier("Distribuidora Norte");
    screen->Edit8->setText("1001");
    messages.answers = {true, true};
    screen->Aceptar->click();
    // No freight was typed, so the second question is not asked.
    EXPECT_EQ(messages.texts, QStringList{texts::kGuardarCompra});
    EXPECT_EQ(count("select count(*) from tbl_app_saldoscompras"), 1);
    // The family's row must exist with a null total: a missing row would also give a null below,
    // so both checks are needed.
    EXPECT_EQ(count("select count(*) from tbl_hist_mercancias where Familia = 2"), 1);
    EXPECT_TRUE(scalar("select Total from tbl_hist_mercancias where Familia = 2").isNull());
}

TEST_P(ComprasScreenTest, AWeighedProductTakesTheScalesWeight) {
    // The two engines write true differently, so the dialect supplies the literal.
    ctx->cnn().exec("update tbl_app_productos set BasculaCompras = " + ctx->cnn().dialect().boolean(true) +
                    " where Id = 101");
    {
        // The fake lives inside the block, so it is gone before the second one is set up.
        devices::test::ScaleFake scale("+ 1.250 kg");
        useScale(scale.portName());
        screen->Edit3->setText("101");
        QTest::keyClick(screen->Edit3, Qt::Key_Return);
    }
    // The sign and the unit are dropped and the final zero is kept.
    EXPECT_EQ(screen->Edit6->text(), "1.250");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    {
        // A scale that sends nothing: the screen reports it and opens the quantity box for typing,
        // with the earlier 1.250 cleared.
        devices::test::ScaleFake silent("");
        useScale(silent.portName());
        screen->Edit3->setText("101");
        QTest::keyClick(screen->Edit3, Qt::Key_Return);
    }
    EXPECT_EQ(messages.texts, QStringList({texts::kBasculaSinPeso}));
    EXPECT_TRUE(screen->Edit6->isEnabled());
    EXPECT_TRUE(screen->Edit6->text().isEmpty());
}

TEST_P(ComprasScreenTest, ImportAddsLinesUntilABrokenOne) {
    const QString path = home() + "/compra.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Five rows, one case each: a full line, an unknown code, a line without a cost, a row without
    // tabs, and a good line after it. The unknown code is reported and skipped; the row without
    // tabs ends the import, so the last one is not added.
    file.write("101\t2\t15.5\r\nXYZ\t1\r\n101\t1\r\nsin tabulador\r\n101\t3\r\n");
    file.close();
    screen->importFrom(path);
    EXPECT_EQ(messages.texts, QStringList({texts::kNoExisteProducto, texts::kErrorArchivo}));
    ASSERT_EQ(screen->capture().lines.size(), 2);
    // The cost comes from the file: 2 at 15.50 make 31.00.
    EXPECT_EQ(screen->capture().lines[0].mid(3, 3), QStringList({"2", "$15.50", "$31.00"}));
    // This row has no cost, so the screen's own figure for the product is used.
    EXPECT_EQ(screen->capture().lines[1].mid(3, 2), QStringList({"1", "$11.60"}));
}

TEST_P(ComprasScreenTest, TheBatchesDialogClosesOnlyWithABatch) {
    ctx->cnn().exec("update tbl_app_productos set Caducidad = " + ctx->cnn().dialect().boolean(true) +
                    " where Id = 101");
    capture("101", "1", "10");
    chooseSupplier("Distribuidora Norte");
    screen->Edit8->setText("77");
    messages.answers = {true};
    QStringList seen;
    QTimer timer;
    // The click on Aceptar does not return while the batches dialog is open, so the dialog has to
    // be worked from a timer that fires inside its event loop.
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TFrmLotesyCaducidades*>(QApplication::activeModalWidget());
        // The dialog is not up yet; the next tick looks again.
        if (!dialog) return;
        // Stopped before the dialog is touched, so that the steps run once.
        timer.stop();
        seen << dialog->TxtId->text() << dialog->TxtProducto->text();
        dialog->BitBtn2->click();  // none captured yet
        // With no batch captured, neither accepting nor rejecting may close the dialog.
        dialog->reject();
        EXPECT_TRUE(dialog->isVisible());
        dialog->TxtLote->setText("A-7");
        dialog->CmbFecha->setDate(QDate(2025, 6, 30));
        dialog->BitBtn1->click();
        EXPECT_EQ(dialog->Grid->item(0, 2)->text(), "30/Jun/2025");
        // With batch A-7 in the grid the same button now closes it, and the save goes on.
        dialog->BitBtn2->click();
    });
    timer.start();
    screen->Aceptar->click();
    EXPECT_EQ(seen, QStringList({"101", "Arroz 1kg"}));
    EXPECT_EQ(messages.texts, QStringList({texts::kGuardarCompra, texts::kCapturaLotes}));
    EXPECT_EQ(count("select count(*) from tbl_app_caducidades where Producto = 101 and Lote = 'A-7'"), 1);
    EXPECT_EQ(db::dateTimeOf(scalar("select Caducidad from tbl_app_caducidades")).date(), QDate(2025, 6, 30));
    EXPECT_EQ(count("select count(*) from tbl_app_saldoscompras"), 1);
}

TEST_P(ComprasScreenTest, DraftsKeepTheCaptureByItsExactName) {
    ctx->conf().ConfPonderacion = 1;
    screen->ChkIVA->setChecked(true);
    capture("7501", "2", "120");
    capture("101", "3", "9.5");
    chooseSupplier("Distribuidora Norte");
    screen->Edit8->setText("4567");
    screen->ChkCredito->setChecked(true);
    // Kept as shown on screen, to be compared cell by cell once the draft is opened again.
    const QList<QStringList> before = linesShown();
    ASSERT_EQ(before.size(), 2) << messages.texts.join(QLatin1Char('\n')).toStdString();

    TFrmComprasGuardadas saving(*ctx, *screen, true);
    saving.TxtNombre->setText("Lunes");
    saving.BtnGuardar->click();
    EXPECT_EQ(messages.texts, QStringList({texts::kBorradorGuardado}));
    // The box is checked, yet the column holds 0; opening this draft further down checks the box
    // again, so 0 is what stands for checked here.
    EXPECT_EQ(scalar("select IVA from Tbl_App_ComprasGuardadas").toString(), "0");

    messages.texts.clear();
    TFrmComprasGuardadas again(*ctx, *screen, true);
    again.TxtNombre->setText("Lunes");
    again.BtnGuardar->click();  // answered No: nothing replaced
    EXPECT_EQ(messages.texts, QStringList({texts::kSobreescribir}));
    // Used as a pattern, "%" would match "Lunes" and ask to replace it. Taken as an exact name it
    // is a new draft, which makes two.
    again.TxtNombre->setText("%");
    again.BtnGuardar->click();
    EXPECT_EQ(count("select count(*) from Tbl_App_ComprasGuardadas"), 2);
    EXPECT_EQ(count("select count(*) from Tbl_App_ComprasGuardadas where Nombre = 'Lunes'"), 1);

    // A warehouse destination without its warehouse is refused.
    messages.texts.clear();
    screen->RbAlmacen->setChecked(true);
    screen->CmbAlmacenes->setCurrentIndex(-1);
    TFrmComprasGuardadas refused(*ctx, *screen, true);
    refused.TxtNombre->setText("Martes");
    refused.BtnGuardar->click();
    EXPECT_EQ(messages.texts, QStringList({texts::kSeleccionaAlmacen}));
    // Still two: the refusal stored nothing.
    EXPECT_EQ(count("select count(*) from Tbl_App_ComprasGuardadas"), 2);

    messages.answers = {true};
    screen->cancelar->click();
    EXPECT_EQ(screen->grid->rowCount(), 1);
    // Set to the opposite of what was saved, so that finding it checked afterwards can come from
    // the draft alone.
    screen->ChkIVA->setChecked(false);
    TFrmComprasGuardadas opening(*ctx, *screen, false);
    EXPECT_FALSE(opening.PnGuardar->isVisibleTo(&opening));
    ASSERT_EQ(opening.Grid->rowCount(), 2);
    // The row is chosen by name, so the order of the list does not matter.
    for (int row = 0; row < opening.Grid->rowCount(); ++row)
        if (opening.Grid->item(row, 0)->text() == "Lunes") opening.Grid->selectRow(row);
    messages.answers = {true};
    opening.BtnAbrir->click();
    EXPECT_EQ(linesShown(), before);
    EXPECT_EQ(screen->ComboBox1->currentText(), "Distribuidora Norte");
    EXPECT_EQ(screen->Edit8->text(), "4567");
    EXPECT_TRUE(screen->ChkCredito->isChecked());
    EXPECT_TRUE(screen->ChkIVA->isChecked());
    // The draft was saved for the main store, so opening it also undoes the warehouse choice made
    // above.
    EXPECT_TRUE(screen->RbPrincipal->isChecked());

    // Deletes the draft still selected, "Lunes". Its own two lines go with it, and those of the
    // other draft have to stay.
    messages.answers = {true};
    opening.BitBtn1->click();
    EXPECT_EQ(count("select count(*) from Tbl_App_ComprasGuardadas where Nombre = 'Lunes'"), 0);
    EXPECT_EQ(count("select count(*) from tbl_app_ComprasGuardadasDetalle"), 2);  // those of "%"
    EXPECT_EQ(opening.Grid->rowCount(), 1);
}

MORVA_ON_BOTH_ENGINES(ComprasScreenTest);

}  // namespace
}  // namespace morva::goods::test
