/*
 * Works the stock windows as a user would, typing codes, pressing Return and clicking buttons,
 * then checks both what the widgets show and what the tables hold. Each test opens its window from
 * the main window by action name. The product search is replaced by one that answers at once with
 * a fixed product. Messages collect in `messages.texts`, and the replies to questions must be put
 * in `messages.answers` before the click that raises them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTest>

#include "pos/core/SearchCallers.h"
#include "pos/goods/ExistenciasAlmacenes.h"
#include "pos/goods/stock/CancelacionTraspasos.h"
#include "pos/goods/stock/HistTraspasos.h"
#include "pos/goods/stock/HistoryLists.h"
#include "pos/goods/stock/InventarioFisico.h"
#include "pos/goods/stock/QuickPRod.h"
#include "pos/goods/stock/QuickProductModel.h"
#include "pos/goods/stock/StockTexts.h"
#include "pos/goods/stock/TraspasoAlmacenes.h"
#include "pos/goods/stock/TraspasoProductos.h"
#include "pos/goods/tests/StockFixture.h"
#include "reporting/PreviewWindow.h"
#include "schema/Database.h"
#include "tests/support/Shots.h"
#include "tests/support/TextFit.h"

namespace morva::goods::test {
namespace {

namespace texts = stock_texts;
namespace qcol = quick_col;
namespace ccol = count_col;

class StockScreensTest : public StockTest {
protected:
    void SetUpWithDatabase() override {
        StockTest::SetUpWithDatabase();
        modules.screens.addPick("TFrmBuscaProductos", [this](core::AppContext&, const core::PickRequest& request) {
            pickCaller = request.callerCode();
            request.handBack(core::Pick{core::Pick::Kind::Product, {"7502"}});
        });
        grant(2, {44, 92, 107, 163, 200, 309, 310, 311, 312, 314});
        openMainWindow(2);
    }
    // setText replaces whatever the box held in one step; the Return key is what makes the screen
    // act on it. An empty text therefore tests Return on a blank box.
    static void enter(QLineEdit* box, const QString& text) {
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // qobject_cast gives null for a window of another class, so other open screens are passed
    // over.
    bool previewShown() {
        for (QMdiSubWindow* window : main->mdiArea()->subWindowList())
            if (qobject_cast<report::PreviewWindow*>(window->widget())) return true;
        return false;
    }
    // Used here in place of the fixture's list of the same name, because these tests also check
    // the Subtotal. Numbers pass through double so that -3 and -3.0000 read alike on either
    // engine, and the order by Id keeps the order of logging.
    QStringList adjustments() {
        QSqlQuery q = ctx->cnn().exec(
            "select Codigo, Cantidad, Subtotal, ExAct, Tipo from tbl_app_kardexajustes order by Id");
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(q.value(0).toString(), QString::number(q.value(1).toDouble()),
                             QString::number(q.value(2).toDouble()), QString::number(q.value(3).toDouble()),
                             q.value(4).toString());
        return rows;
    }
    // Price and cost changes in the order they were written, with the module that made them.
    QStringList history() {
        QSqlQuery q = ctx->cnn().exec("select Producto, Tipo, Valor, Modulo from Tbl_Hist_PreciosyCostos order by Id");
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(q.value(0).toString(), q.value(1).toString(), QString::number(q.value(2).toDouble()),
                             q.value(3).toString());
        return rows;
    }

    // Code of the screen that last opened the search; 0 while none has.
    int pickCaller = 0;
};

TEST_P(StockScreensTest, QuickGridLogsStockAndPriceChanges) {
    // The warehouse stock is there to show in the log: the grid edits main stock, but the entry
    // below counts both places.
    setWarehouseStock(7501, 1, 4);
    auto* screen = open<TFrmQuickPRod>("AcAjustes");
    ASSERT_NE(screen, nullptr);
    QuickProductModel* model = screen->model();
    ASSERT_EQ(model->rowCount(), 2);
    ASSERT_EQ(model->idAt(0), 7501);
    EXPECT_EQ(model->headerData(qcol::kPrecio1, Qt::Horizontal, Qt::DisplayRole).toString(), "Precio 1");
    EXPECT_EQ(model->data(model->index(0, qcol::kProveedor), Qt::DisplayRole).toString(), "Proveedor Uno");
    EXPECT_EQ(model->data(model->index(0, qcol::kFamilia), Qt::DisplayRole).toString(), "Abarrotes");

    EXPECT_TRUE(model->setData(model->index(0, qcol::kExistencia), "7", Qt::EditRole));
    EXPECT_EQ(stock(7501), 7);
    // Typing 7 over 10 moves -3, worth -3 x 120 = -360 at cost. The 11 is the new 7 in main plus
    // the 4 in the warehouse.
    EXPECT_EQ(adjustments(), QStringList{"7501|-3|-360|11|Módulo de Ajustes"});

    // The price columns follow one another, so kPrecio1 + 1 is the second price and is logged as
    // "Precio 2".
    EXPECT_TRUE(model->setData(model->index(0, qcol::kPrecio1 + 1), "15", Qt::EditRole));
    EXPECT_TRUE(model->setData(model->index(0, qcol::kCosto), "130", Qt::EditRole));
    // A blank price is accepted and stored as 0, whereas the text typed as a cost on the next line
    // is refused and leaves no history.
    EXPECT_TRUE(model->setData(model->index(0, qcol::kPrecio1), "", Qt::EditRole));
    EXPECT_FALSE(model->setData(model->index(0, qcol::kCosto), "abc", Qt::EditRole));
    EXPECT_EQ(history(),
              (QStringList{"7501|Precio 2|15|Ajustes", "7501|Costo|130|Ajustes", "7501|Precio 1|0|Ajustes"}));
    EXPECT_EQ(scalar("select Precio1 from tbl_app_productos where Id = 7501").toDouble(), 0);
    EXPECT_EQ(scalar("select Costo from tbl_app_productos where Id = 7501").toDouble(), 130);
    // Still the single entry from the stock edit: price and cost changes go to the history, not to
    // the adjustments.
    EXPECT_EQ(adjustments().size(), 1);
}

TEST_P(StockScreensTest, QuickGridSearchesAndSorts) {
    // This code is in the extra barcodes table alone, so finding it shows that the search looks
    // beyond the product's own row.
    ctx->cnn().insert("tbl_app_CodigosDeBarras", {{"Producto", 7502}, {"Codigo", "EXTRA-9"}});
    auto* screen = open<TFrmQuickPRod>("AcAjustes");
    ASSERT_NE(screen, nullptr);
    QuickProductModel* model = screen->model();
    // keyClicks sends one key at a time, so the search follows every letter; the checks see the
    // result for the whole text.
    QTest::keyClicks(screen->Edit1, "EXTRA-9");
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->idAt(0), 7502);
    screen->Edit1->clear();
    QTest::keyClicks(screen->Edit1, "750100");
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->idAt(0), 7501);
    // Typing in one box empties the other, so the two searches do not combine. "jug" finds both
    // "Caja de jugos" and "Jugo": case is ignored and the match may fall inside the name.
    QTest::keyClicks(screen->Edit2, "jug");
    EXPECT_TRUE(screen->Edit1->text().isEmpty());
    EXPECT_EQ(model->rowCount(), 2);
    QTest::keyClicks(screen->Edit1, "7");
    EXPECT_TRUE(screen->Edit2->text().isEmpty());

    // A title click shows every product in that column's order.
    ctx->cnn().exec("update tbl_app_productos set Precio1 = 5 where Id = 7502");
    // The price was changed straight in the table, so the click must read the products again to
    // put 7502 first. Both rows return although the code box still holds "7".
    emit screen->DBGrid1->horizontalHeader()->sectionClicked(qcol::kPrecio1);
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->idAt(0), 7502);

    // The button works on the current row, so one is chosen first. The window it opens becomes the
    // active one, which is how the test finds it.
    screen->DBGrid1->setCurrentIndex(model->index(1, 0));
    screen->BitBtn1->click();
    auto* window = qobject_cast<TFrmExistenciasAlmacenes*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->BtnGuardar->isEnabled());
}

TEST_P(StockScreensTest, CountCapturedAndApplied) {
    // The settings, the reason and the kit are all in place before the screen opens, since it may
    // read them while being made.
    ctx->conf().ConfAjustesAuto = 1;
    ctx->conf().ConfMotOpc = 1;
    ctx->cnn().insert("tbl_app_MotivosAjustes", {{"Motivo", "Merma"}});
    addProduct(7600, "Despensa", {{"TipoProducto", 3}});
    auto* screen = open<TFrmInventarioFisico>("AcInventarioFisico");
    ASSERT_NE(screen, nullptr);
    screen->CmbMotivo->addItem("Merma");  // listed when the screen was made

    // A kit cannot be counted: its code is answered with a message and adds no line.
    enter(screen->Edit3, "7600");
    EXPECT_EQ(messages.texts.last(), texts::kCompuesto);
    enter(screen->Edit3, "750100");
    EXPECT_EQ(screen->LblProducto->text(), "Caja de jugos");
    // A negative count is refused and the product stays waiting, so the 8 typed next still belongs
    // to it.
    enter(screen->Edit6, "-1");
    EXPECT_EQ(messages.texts.last(), texts::kCantidadCeroOMayor);
    enter(screen->Edit6, "8");
    ASSERT_EQ(screen->count().lines().size(), 1);
    // 8 counted against 10 in stock is -2, and -2 x 120 gives -$240.00.
    EXPECT_EQ(screen->grid->item(0, ccol::kDiferencia)->text(), "-2");
    EXPECT_EQ(screen->grid->item(0, ccol::kTotal)->text(), "-$240.00");
    // With a line captured the warehouse can no longer be changed, as a count is measured against
    // the stock of a single place.
    EXPECT_FALSE(screen->GrpAlmacen->isEnabled());
    // 7501 and 750100 lead to the same product, so this is a repeat and is refused while chkrep is
    // off.
    enter(screen->Edit3, "7501");
    enter(screen->Edit6, "1");
    EXPECT_EQ(messages.texts.last(), texts::kYaExiste);
    // With ChkAut on, the code alone counts one unit; with chkrep on, a repeated product adds to
    // its line. So 8 becomes 9 with no quantity typed.
    screen->ChkAut->setChecked(true);
    screen->chkrep->setChecked(true);
    enter(screen->Edit3, "7501");
    EXPECT_EQ(screen->count().lines()[0].Cantidad, 9);
    enter(screen->Edit6, "");  // nothing resolved: back to the code
    // The search hands its pick to the code box, which resolves it at once.
    screen->ChkAut->setChecked(false);
    // ChkAut is off again so that the picked product waits for a quantity and is not counted as 1.
    screen->BitBtn3->click();
    EXPECT_EQ(pickCaller, core::search_caller::kStockCount);
    // 7502 has 3 in stock, so this line's difference is 0.
    enter(screen->Edit6, "3");
    ASSERT_EQ(screen->count().lines().size(), 2);

    // Emptied so that the comparison below proves the missing reason was the sole message. The
    // count is stopped before anything is saved.
    messages.texts.clear();
    screen->Aceptar->click();
    EXPECT_EQ(messages.texts, QStringList{texts::kFaltanMotivos});
    EXPECT_EQ(count("select count(*) from tbl_app_saldosinventariofisico"), 0);

    // Item rectangles are in viewport coordinates, so the click goes to the viewport. It brings up
    // the reasons box for that cell.
    QTest::mouseClick(screen->grid->viewport(), Qt::LeftButton, {},
                      screen->grid->visualItemRect(screen->grid->item(0, ccol::kMotivo)).center());
    ASSERT_TRUE(screen->CmbMotivo->isVisible());
    screen->CmbMotivo->setCurrentIndex(screen->CmbMotivo->findText("Merma"));
    // setCurrentIndex does not raise `activated`, which Qt keeps for a choice made by the user, so
    // the test raises it itself.
    emit screen->CmbMotivo->activated(screen->CmbMotivo->currentIndex());
    EXPECT_EQ(screen->grid->item(0, ccol::kMotivo)->text(), "Merma");

    messages.answers = {true};
    // Only the first line was given a reason, and that is enough: the second has no difference to
    // explain.
    screen->Aceptar->click();
    EXPECT_EQ(stock(7501), 9);
    // Both lines are kept in the count's own log, the one without a difference too. The adjustment
    // is 9 - 10 = -1.
    EXPECT_EQ(count("select count(*) from tbl_app_kardexinventariofisico"), 2);
    EXPECT_EQ(scalar("select Cantidad from tbl_app_kardexajustes").toDouble(), -1);
    EXPECT_TRUE(screen->count().lines().isEmpty());
    EXPECT_TRUE(screen->Aceptar->isEnabled());
    EXPECT_TRUE(previewShown());
}

TEST_P(StockScreensTest, CountFileImportAndParkedCaptures) {
    auto* screen = open<TFrmInventarioFisico>("AcInventarioFisico");
    ASSERT_NE(screen, nullptr);
    const QString path = home() + "/conteo.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("7501\t12.5\nJG-1\t2\n");
    // Closing writes out the buffered text, so the import that opens the same path finds all of
    // it.
    file.close();
    screen->importFrom(path);
    ASSERT_EQ(screen->count().lines().size(), 2);
    EXPECT_EQ(screen->grid->item(0, ccol::kCantidad)->text(), "12.5");

    screen->BitBtn5->click();
    // isVisibleTo asks whether the panel would show if the screen did, so the check does not
    // depend on the window being on display.
    ASSERT_TRUE(screen->PnNombre->isVisibleTo(screen));
    screen->BtnGuardar->click();
    EXPECT_EQ(messages.texts.last(), texts::kCapturaNombre);
    screen->TxtNombre->setText("pasillo 1");
    screen->BtnGuardar->click();
    EXPECT_EQ(messages.texts.last(), texts::kArchivoGuardado);
    // Parking a capture empties the screen, so the lines seen later must come from the saved copy.
    EXPECT_TRUE(screen->count().lines().isEmpty());

    screen->BitBtn7->click();
    // An unknown name gives a message and leaves the name box usable for the next try.
    screen->TxtNombre->setText("pasillo 9");
    screen->BtnAbrir->click();
    EXPECT_EQ(messages.texts.last(), texts::kNoExisteArchivo);
    screen->TxtNombre->setText("pasillo 1");
    screen->BtnAbrir->click();
    ASSERT_EQ(screen->count().lines().size(), 2);
    EXPECT_TRUE(screen->RbPrincipal->isChecked());

    // The families box adds what was not counted.
    addProduct(7503, "Jugo de uva");
    screen->BitBtn9->click();
    screen->BtnAgregarFaltantes->click();
    EXPECT_EQ(messages.texts.last(), texts::kSeleccionaFamilia);
    screen->LstFamilias->item(0)->setCheckState(Qt::Checked);
    // The family's other products are already counted, so just 7503 is added. It goes after the
    // two reopened lines, at index 2.
    screen->BtnAgregarFaltantes->click();
    ASSERT_EQ(screen->count().lines().size(), 3);
    EXPECT_EQ(screen->count().lines()[2].product.Id, 7503);
    EXPECT_TRUE(screen->grid->isEnabled());
}

TEST_P(StockScreensTest, WarehouseTransferThroughTheScreen) {
    // The smallest window is the hardest case for the check further down that every open window
    // fits inside the main one.
    main->resize(morva::test::kSmallestMainWindow);
    auto* screen = open<TFrmTraspasoAlmacenes>("AcTraspasoAlmacenes");
    ASSERT_NE(screen, nullptr);
    enter(screen->Edit7, "750100");
    EXPECT_EQ(screen->Label5->text(), "Caja de jugos");
    // A blank quantity is treated like zero and refused; the product stays chosen for the 5 that
    // follows.
    enter(screen->Edit1, "");
    EXPECT_EQ(messages.texts.last(), texts::kCantidadMayorCero);
    enter(screen->Edit1, "5");
    ASSERT_EQ(screen->lines().size(), 1);
    // The grid has one row more than there are captured lines.
    EXPECT_EQ(screen->prodsgrid->rowCount(), 2);

    // The origin is asked for before the destination, and each press stops at the first one
    // lacking. The captured line survives both refusals.
    screen->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), texts::kSinOrigen);
    screen->ChkPrincipalO->setChecked(true);
    screen->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), texts::kSinDestino);
    screen->CmbAlmacenD->setCurrentIndex(screen->CmbAlmacenD->findText("Bodega"));
    messages.answers = {true};  // "Limpiar" after the transfer
    screen->BitBtn1->click();
    // 5 of the 10 leave main and arrive in warehouse 1, which is "Bodega".
    EXPECT_EQ(stock(7501), 5);
    EXPECT_EQ(stock(7501, 1), 5);
    EXPECT_TRUE(screen->lines().isEmpty());
    EXPECT_TRUE(previewShown());
    // The voucher opens whole beside the screen: its right half, with "Destino:", in view.
    for (const QMdiSubWindow* window : main->mdiArea()->subWindowList())
        EXPECT_TRUE(main->mdiArea()->viewport()->rect().contains(window->geometry()));
    morva::test::keepShot(*main, QStringLiteral("traspaso-almacenes-comprobante"));

    // Made on the stack although it has a parent: it is destroyed first, at the end of the test,
    // and takes itself off the screen's list of children, so it is not deleted twice.
    TFrmCancelacionTraspasos history(*ctx, screen);
    ASSERT_EQ(history.lists->Grid1->rowCount(), 1);
    EXPECT_EQ(history.lists->Grid1->item(0, 2)->text(), "Bodega");
    EXPECT_EQ(history.lists->Grid2->rowCount(), 1);
    messages.answers = {true};
    // The button cancels the listed transfer without the test choosing a row. Main returns to 10,
    // the warehouse to 0, and the list is refreshed.
    history.lists->BtnAccion->click();
    EXPECT_EQ(stock(7501), 10);
    EXPECT_EQ(stock(7501, 1), 0);
    EXPECT_EQ(history.lists->Grid1->rowCount(), 0);
}

TEST_P(StockScreensTest, ProductTransferThroughTheScreen) {
    auto* screen = open<TFrmTraspasoProductos>("AcTraspasosProds");
    ASSERT_NE(screen, nullptr);
    screen->BitBtn2->click();
    EXPECT_EQ(messages.texts.last(), texts::kFaltaProducto);
    enter(screen->Edit7, "7501");
    EXPECT_EQ(screen->LblOrigen->text(), "Caja de jugos");
    enter(screen->Edit1, "1");
    // Once its quantity is entered, the source product is locked until the transfer is done.
    EXPECT_FALSE(screen->Edit7->isEnabled());
    enter(screen->Edit2, "");  // blank: the search picks the destination
    EXPECT_EQ(pickCaller, core::search_caller::kProductTransfer);
    EXPECT_EQ(screen->LblDestino->text(), "Jugo");
    // The destination has a product but no quantity yet. Each side needs its own, as one case may
    // become many pieces.
    screen->BitBtn2->click();
    EXPECT_EQ(messages.texts.last(), texts::kCantidadMayorCero);
    enter(screen->Edit3, "12");
    messages.answers = {true};
    screen->BitBtn2->click();
    EXPECT_EQ(messages.texts.last(), texts::kTraspasoRealizado);
    // 1 of 7501 becomes 12 of 7502: 10 - 1 = 9 and 3 + 12 = 15.
    EXPECT_EQ(stock(7501), 9);
    EXPECT_EQ(stock(7502), 15);
    EXPECT_TRUE(screen->Edit7->isEnabled());
    EXPECT_TRUE(screen->Edit7->text().isEmpty());
}

TEST_P(StockScreensTest, BranchTransferCancelledFromItsHistory) {
    // Header and line are written directly, joined by Id and Saldo 4. No stock is taken out, which
    // matters for the total checked at the end.
    ctx->cnn().insert("tbl_app_saldostraspasos", {{"Id", 4}, {"Total", 240}, {"Fecha", "2024-05-16 09:00:00"}});
    ctx->cnn().insert("tbl_app_kardextraspasos",
                      {{"Saldo", 4}, {"Codigo", 7501}, {"Nombre", "Caja de jugos"}, {"Cantidad", 2}});
    auto* screen = open<TFrmHistTraspasos>("AcHistTraspasos");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->lists->Grid1->rowCount(), 1);
    // The stored line has just the code 7501, so the barcode shown here is looked up from the
    // product.
    EXPECT_EQ(screen->lists->Grid2->item(0, 5)->text(), "750100");
    messages.answers = {true};
    screen->lists->BtnAccion->click();
    EXPECT_EQ(messages.texts.last(), texts::kTraspasoCancelado);
    // The 2 are added to the untouched 10, hence 12.
    EXPECT_EQ(stock(7501), 12);
    EXPECT_EQ(screen->lists->Grid1->rowCount(), 0);
}

MORVA_ON_BOTH_ENGINES(StockScreensTest);

}  // namespace
}  // namespace morva::goods::test
