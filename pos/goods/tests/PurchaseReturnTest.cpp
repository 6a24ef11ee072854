/*
 * Checks returning goods of a stored purchase, partly through the returns screen and partly by
 * calling PurchaseReturn and PurchaseCancellation directly. A return is built up in a list first
 * and written when confirmed, so the tests look at both stages: what the list accepts against the
 * quantity of the line, and what the confirmation finds in the database by then. A completed
 * return has to move the purchase line, the purchase total, the stock and the removal log
 * together, and for a credit purchase the debt as well. A refused one has to leave them as they
 * were.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "pos/goods/purchases/StoredPurchaseTexts.h"
#include "pos/goods/purchases/history/PurchaseCancellation.h"
#include "pos/goods/purchases/returns/DevolucionesCompra.h"
#include "pos/goods/purchases/returns/PurchaseReturn.h"
#include "pos/goods/tests/StoredPurchaseFixture.h"
#include "schema/Database.h"

namespace morva::goods::test {
namespace {

namespace texts = stored_purchase_texts;

class PurchaseReturnTest : public StoredPurchaseTest {
protected:
    void SetUpWithDatabase() override {
        StoredPurchaseTest::SetUpWithDatabase();
        grant(2, {145});
        openMainWindow(2);
    }
    TFrmDevolucionesCompra* openScreen() {
        auto* screen = open<TFrmDevolucionesCompra>("AcDevoluciones");
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Column 0 of the purchase grid shows the purchase's id, which is compared as text. An id that
    // is not in the grid leaves the selection as it was.
    static void choosePurchase(TFrmDevolucionesCompra* screen, qint64 compra) {
        for (int r = 0; r < screen->DBGrid1->rowCount(); ++r)
            if (screen->DBGrid1->item(r, 0)->text() == QString::number(compra)) screen->DBGrid1->selectRow(r);
    }
    // Clicks the purchase line, then types the quantity and presses Enter.
    static void list(TFrmDevolucionesCompra* screen, int line, const QString& cantidad) {
        // The click comes first because it picks the line and fills the quantity box; text typed
        // before it would be overwritten. It is sent to the viewport, which is the widget that
        // receives the mouse events of a table.
        QTableWidget* lines = screen->DBGrid2;
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(line, 1)).center());
        screen->Edit1->setText(cantidad);
        QTest::keyClick(screen->Edit1, Qt::Key_Return);
    }
    // The list grid has one row more than its entries, so an empty list still has a row count of
    // 1.
    static int entries(TFrmDevolucionesCompra* screen) { return screen->grid->rowCount() - 1; }
};

TEST_P(PurchaseReturnTest, ReturningFromACashPurchase) {
    const qint64 p1 = saveP1();
    TFrmDevolucionesCompra* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    choosePurchase(screen, p1);
    QTest::mouseClick(screen->DBGrid2->viewport(), Qt::LeftButton, {},
                      screen->DBGrid2->visualItemRect(screen->DBGrid2->item(0, 1)).center());
    EXPECT_EQ(screen->Edit1->text(), "10");  // the line's quantity, ready to type over
    list(screen, 0, "11");
    // 11 is more than the 10 bought, so the line is refused while listing, before anything is
    // confirmed.
    EXPECT_EQ(messages.texts, QStringList{texts::kExcedeCantidad});
    EXPECT_EQ(entries(screen), 0);
    list(screen, 0, "4");
    ASSERT_EQ(entries(screen), 1);
    EXPECT_EQ(screen->grid->item(0, 4)->text(), "4");
    EXPECT_EQ(screen->grid->item(0, 3)->text(), "Arroz 1kg");

    messages.texts.clear();
    messages.answers = {true};
    screen->BitBtn2->click();
    EXPECT_EQ(messages.texts, QStringList({texts::kDevolver, texts::kDevolucionRealizada}));
    QSqlQuery l = ctx->cnn().exec("select Cantidad, Subtotal, Total from tbl_app_kardexcompras");
    ASSERT_TRUE(l.next());
    // 10 - 4 = 6 stay on the line, and at the stored cost of 12.66 they come to 75.96, which also
    // becomes the total of the purchase.
    EXPECT_DOUBLE_EQ(l.value(0).toDouble(), 6);
    EXPECT_DOUBLE_EQ(l.value(1).toDouble(), 75.96);
    EXPECT_DOUBLE_EQ(l.value(2).toDouble(), 75.96);
    EXPECT_DOUBLE_EQ(scalar("select Total from tbl_app_saldoscompras").toDouble(), 75.96);
    // The stock was 15 after the purchase; 4 went back to the supplier.
    EXPECT_DOUBLE_EQ(scalar("select Existencia from tbl_app_productos where Id = 101").toDouble(), 11);
    QSqlQuery log = ctx->cnn().exec(
        "select Cantidad, Tipo, ExAct, Saldo, Nombre from Tbl_app_KArdexComprascanceladasInv");
    ASSERT_TRUE(log.next());
    EXPECT_DOUBLE_EQ(log.value(0).toDouble(), 4);
    // A return is logged with the same type text as a cancellation, and `ExAct` holds the stock
    // after the move, 11.
    EXPECT_EQ(log.value(1).toString(), QString::fromUtf8("Cancelación"));
    EXPECT_DOUBLE_EQ(log.value(2).toDouble(), 11);
    EXPECT_EQ(log.value(3).toLongLong(), p1);
    EXPECT_EQ(log.value(4).toString(), "Arroz 1kg");
    EXPECT_FALSE(log.next());
    EXPECT_EQ(count("select count(*) from tblctrl_cuentasxpagar"), 0);
    EXPECT_EQ(entries(screen), 0);
    // The purchase grid has been read again and shows the reduced total.
    EXPECT_EQ(screen->DBGrid1->item(0, 2)->text(), "$75.96");
}

TEST_P(PurchaseReturnTest, TheListRefusesWhatTheLineNoLongerHolds) {
    const qint64 p1 = saveP1();
    const qint64 p2 = saveP2();
    TFrmDevolucionesCompra* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    choosePurchase(screen, p1);
    // Text that is not a number and an empty box get the same answer as zero and a negative
    // quantity.
    for (const char* typed : {"0", "-1", "abc", ""}) {
        messages.texts.clear();
        list(screen, 0, typed);
        EXPECT_EQ(messages.texts, QStringList{texts::kCantidadMayorCero}) << typed;
    }
    list(screen, 0, "6");
    messages.texts.clear();
    // What is already listed counts: 6 + 6 = 12 is more than the 10 of the line, while 6 + 4 below
    // uses it up exactly. The two quantities stay separate entries even though they belong to one
    // line.
    list(screen, 0, "6");
    EXPECT_EQ(messages.texts, QStringList{texts::kExcedeCantidad});
    list(screen, 0, "4");  // what is left of the line
    EXPECT_EQ(entries(screen), 2);

    // Another purchase waits until the list is cleared.
    messages.texts.clear();
    choosePurchase(screen, p2);
    EXPECT_EQ(messages.texts, QStringList{texts::kLimpiaListado});
    // The lines on display are still those of the first purchase, so the list and the line grid
    // cannot drift apart.
    EXPECT_EQ(screen->DBGrid2->item(0, 1)->text(), "Arroz 1kg");

    // "Eliminar Linea" on the first entry moves the second up.
    screen->grid->setCurrentCell(0, 1);
    messages.answers = {true};
    screen->BitBtn4->click();
    ASSERT_EQ(entries(screen), 1);
    EXPECT_EQ(screen->grid->item(0, 4)->text(), "4");

    // A return made meanwhile elsewhere leaves too little: nothing changes.
    ctx->cnn().exec("update tbl_app_kardexcompras set Cantidad = 3 where Saldo = :s", {{"s", p1}});
    messages.texts.clear();
    messages.answers = {true};
    screen->BitBtn2->click();
    // The quantity is checked again against the database on confirming: 4 are listed but 3 remain.
    // The refusal comes after the question, and neither the stock nor the log has moved.
    EXPECT_EQ(messages.texts, QStringList({texts::kDevolver, texts::kExcedeCantidad}));
    EXPECT_DOUBLE_EQ(scalar("select Existencia from tbl_app_productos where Id = 101").toDouble(), 15);
    EXPECT_EQ(count("select count(*) from Tbl_app_KArdexComprascanceladasInv"), 0);

    messages.answers = {true};
    screen->BitBtn3->click();
    EXPECT_EQ(entries(screen), 0);
}

// The purchase cancelled at another station while its return is listed:
// the clerk is told so, nothing is returned and the list stays.
TEST_P(PurchaseReturnTest, APurchaseCancelledMeanwhileReturnsNothingAndSaysSo) {
    const qint64 p1 = saveP1();  // 10 of product 101, stock 15
    TFrmDevolucionesCompra* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    choosePurchase(screen, p1);
    list(screen, 0, "4");
    ASSERT_EQ(entries(screen), 1);

    core::RecordedMessages elsewhere;
    // A second context on a connection of its own to the same database, so the screen under test
    // learns of the cancellation from the stored data alone. `elsewhere` is declared first and is
    // therefore destroyed after the context that reports to it.
    const std::unique_ptr<core::AppContext> other = workstation(std::make_unique<db::Database>(ctx->cnn().settings()),
                                                                elsewhere);
    ASSERT_EQ(PurchaseCancellation(*other).cancel(p1), PurchaseCancellation::Result::Cancelled);

    messages.texts.clear();
    messages.answers = {true};
    screen->BitBtn2->click();
    EXPECT_EQ(messages.texts, QStringList({texts::kDevolver, texts::kCompraCancelada}));
    EXPECT_EQ(entries(screen), 1);
    EXPECT_EQ(screen->grid->item(0, 4)->text(), "4");
    // The cancellation took all 10 from 15. Had the listed 4 been returned too, the stock would be
    // 1.
    EXPECT_DOUBLE_EQ(scalar("select Existencia from tbl_app_productos where Id = 101").toDouble(), 5);
    EXPECT_EQ(count("select count(*) from Tbl_app_KArdexComprascanceladasInv"), 1);  // the cancellation's own
    EXPECT_EQ(count("select count(*) from tbl_app_kardexcompras"), 0);
}

TEST_P(PurchaseReturnTest, ReturningFromACreditPurchaseInAWarehouse) {
    const qint64 p2 = saveP2();
    TFrmDevolucionesCompra* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    choosePurchase(screen, p2);
    list(screen, 0, "4");
    messages.answers = {true};
    screen->BitBtn2->click();
    QSqlQuery l = ctx->cnn().exec("select Cantidad, Subtotal, Total from tbl_app_kardexcompras");
    ASSERT_TRUE(l.next());
    // 24 were bought and 4 go back; the remaining 20 at a stored cost of 9 come to 180.
    EXPECT_DOUBLE_EQ(l.value(0).toDouble(), 20);
    EXPECT_DOUBLE_EQ(l.value(1).toDouble(), 180);
    EXPECT_DOUBLE_EQ(l.value(2).toDouble(), 180);
    EXPECT_DOUBLE_EQ(scalar("select Total from tbl_app_saldoscompras").toDouble(), 180);
    QSqlQuery p = ctx->cnn().exec("select Cantidad, Saldo from tblctrl_cuentasxpagar");
    ASSERT_TRUE(p.next());
    // The payable's `Cantidad` becomes the new purchase total, while its `Saldo` drops by the
    // value returned: 240 - 4 x 9 = 204.
    EXPECT_DOUBLE_EQ(p.value(0).toDouble(), 180);
    EXPECT_DOUBLE_EQ(p.value(1).toDouble(), 204);
    // The goods leave warehouse 2, where they were received: 24 - 4 = 20. The main store keeps its
    // 24, and the log's `ExAct` counts both, 20 + 24 = 44.
    EXPECT_DOUBLE_EQ(
        scalar("select Existencia from tbl_app_existencias where Producto = 7501 and Almacen = 2").toDouble(), 20);
    EXPECT_DOUBLE_EQ(scalar("select Existencia from tbl_app_productos where Id = 7501").toDouble(), 24);
    EXPECT_DOUBLE_EQ(scalar("select ExAct from Tbl_app_KArdexComprascanceladasInv").toDouble(), 44);
}

// A service keeps its own stock: bought, returned and cancelled there, each
// move with its log row.
TEST_P(PurchaseReturnTest, AServiceIsBoughtReturnedAndCancelledInItsOwnStock) {
    addProduct(900, "Flete", {{"TipoProducto", 5}, {"Existencia", 0}});
    const qint64 compra = savePurchase("S-1", {{"900", "2", "10"}});
    const auto stock = [&] { return scalar("select Existencia from tbl_app_productos where Id = 900").toDouble(); };
    EXPECT_DOUBLE_EQ(stock(), 2);
    ReturnList one;
    // `add` returns an empty result when it accepts the quantity, otherwise the reason for
    // refusing it.
    ASSERT_TRUE(one.add(compra, storedLines(ctx->cnn(), compra).value(0), "1").isEmpty());
    ASSERT_EQ(PurchaseReturn(*ctx).devolver(one.entries()), PurchaseReturn::Result::Returned);
    EXPECT_DOUBLE_EQ(stock(), 1);
    ASSERT_EQ(PurchaseCancellation(*ctx).cancel(compra), PurchaseCancellation::Result::Cancelled);
    EXPECT_DOUBLE_EQ(stock(), 0);
    // Of the 2 bought, one is returned, and the cancellation takes back just the one that is left.
    // That makes two log rows of quantity 1, not one of 1 and one of 2.
    EXPECT_EQ(count("select count(*) from Tbl_app_KArdexComprascanceladasInv where Codigo = 900 and Cantidad = 1"), 2);
}

MORVA_ON_BOTH_ENGINES(PurchaseReturnTest);

}  // namespace
}  // namespace morva::goods::test
