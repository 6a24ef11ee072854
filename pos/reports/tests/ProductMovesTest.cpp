/*
 * Checks the screen that reports on the movements of chosen products: first how products get into
 * its grid, then what each report gives for them. A code reaches the grid from Edit7 by Enter, by
 * the add button or by leaving the box, and a blank code with Enter opens the product search. The
 * search is replaced by a callback that picks product 2 at once and records who asked, so no
 * second window is involved.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "pos/core/SearchCallers.h"
#include "pos/reports/RepVentasXProducto.h"
#include "pos/reports/tests/ReportsFixture.h"

namespace morva::reports::test {
namespace {

const QString kToday = QStringLiteral("2024-05-17 ");

class ProductMovesTest : public ReportsTest {
protected:
    void SetUpWithDatabase() override {
        // The base set-up comes first, because the lines below already use the modules and the
        // database.
        ReportsTest::SetUpWithDatabase();
        // The pick is handed back before the callback returns, so a test can look at the code box
        // right after pressing Enter.
        modules.screens.addPick("TFrmBuscaProductos", [this](core::AppContext&, const core::PickRequest& request) {
            pickCaller = request.callerCode();
            request.handBack(core::Pick{core::Pick::Kind::Product, {"2"}});
        });
        addFamily(1, "Abarrotes");
        addSeller(3, "Rosa");
        addProduct(1, "Arroz", {{"Familia", 1}, {"CodigoProveedor", "PROV-1"}});
        addProduct(2, "Frijol");
    }
    // setText() alone sends no key, so the code is looked up only when Enter follows.
    void type(TFrmRepVentasXProducto* screen, const QString& code) {
        screen->Edit7->setText(code);
        QTest::keyClick(screen->Edit7, Qt::Key_Return);
    }
    // Stays 0 until the search is opened.
    int pickCaller = 0;
};

TEST_P(ProductMovesTest, TheGridTakesProductsByCodeOrFromTheSearch) {
    auto* screen = open<TFrmRepVentasXProducto>("AcVentasProducto");
    // Typed in small letters while the product has PROV-1: the case makes no difference.
    type(screen, "prov-1");  // a supplier code
    EXPECT_EQ(screen->listedProducts(), QList<int>{1});
    EXPECT_EQ(screen->StringGrid1->item(0, 2)->text(), "Arroz");
    EXPECT_EQ(screen->StringGrid1->rowCount(), 2);  // the trailing empty line
    EXPECT_TRUE(screen->Edit7->text().isEmpty());

    type(screen, "999");
    EXPECT_EQ(messages.texts, QStringList{"No existe el producto"});
    screen->BtnAgregar->click();  // the code box still holds the unknown code
    // The button looks the same unknown code up again, which gives the second message and still no
    // new row.
    EXPECT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(screen->listedProducts(), QList<int>{1});

    type(screen, "");  // a blank code opens the search, whose pick comes back to the code box
    EXPECT_EQ(pickCaller, core::search_caller::kReports);
    EXPECT_EQ(screen->Edit7->text(), "2");
    // The pick fills only the code box; it takes this click to put product 2 in the grid.
    screen->BtnAgregar->click();
    EXPECT_EQ(screen->listedProducts(), (QList<int>{1, 2}));

    screen->BtnLimpiar->click();
    EXPECT_TRUE(screen->listedProducts().isEmpty());
    // Even a cleared grid keeps its one empty line.
    EXPECT_EQ(screen->StringGrid1->rowCount(), 1);
}

// Leaving the code box looks its code up as Enter does; a popup or a message
// box taking the focus for a while looks up nothing.
TEST_P(ProductMovesTest, LeavingTheCodeBoxAddsItsProductOnceAndDownGoesToTheGrid) {
    auto* screen = open<TFrmRepVentasXProducto>("AcVentasProducto");
    main->activateWindow();
    // Focus moves between widgets only in an active window, and the steps below depend on real
    // focus changes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // Moves the focus away as a mouse click would, then lets queued calls run before the test
    // looks at the result.
    const auto leave = [screen](const QString& code) {
        screen->Edit7->setFocus();
        screen->Edit7->setText(code);
        screen->DateTimePicker1->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    };
    // Sends only the event, with the given reason, and leaves the focus where it is.
    const auto lostFor = [screen](Qt::FocusReason reason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(screen->Edit7, &out);
        QCoreApplication::processEvents();
    };

    leave("");
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(pickCaller, 0);  // only Enter opens the search

    leave("2");
    EXPECT_EQ(screen->listedProducts(), QList<int>{2});
    EXPECT_EQ(screen->StringGrid1->rowCount(), 2);
    // The focus has come back from the date box, ready for the next code.
    EXPECT_EQ(QApplication::focusWidget(), screen->Edit7);
    screen->BtnAgregar->click();  // the button the focus went to adds nothing more
    EXPECT_EQ(screen->listedProducts(), QList<int>{2});

    // 1 is a known product, so a lookup on either event would add it to the list.
    screen->Edit7->setText("1");
    lostFor(Qt::PopupFocusReason);
    lostFor(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(screen->listedProducts(), QList<int>{2});

    leave("999");
    lostFor(Qt::ActiveWindowFocusReason);  // the message's own box
    // A single message: losing the focus to its box must not look the code up again, or each
    // message would bring another.
    EXPECT_EQ(messages.texts, QStringList{"No existe el producto"});
    EXPECT_EQ(QApplication::focusWidget(), screen->Edit7);
    // The rejected code is selected, so the next typing replaces it.
    EXPECT_EQ(screen->Edit7->selectedText(), "999");
    EXPECT_EQ(screen->listedProducts(), QList<int>{2});

    screen->Edit7->clear();
    QTest::keyClick(screen->Edit7, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), screen->StringGrid1);
    EXPECT_EQ(screen->StringGrid1->currentRow(), 0);
    // Still the message about 999; going to the grid with an empty box adds none.
    EXPECT_EQ(messages.texts.size(), 1);
}

TEST_P(ProductMovesTest, ReportsOfTheListedOrOfEveryProduct) {
    // Product 1 has lines at the first and the last second of the day, to check both ends of the
    // range. The later one is a return, which the reports below do not all treat alike.
    addLine(kToday + "00:00:00", {{"Codigo", 1},
                                  {"Nombre", "Arroz"},
                                  {"Cantidad", 2},
                                  {"Subtotal", 20},
                                  {"Precio", 10},
                                  {"Costo", 6},
                                  {"Vendedor", 3}});
    addLine(kToday + "23:59:59", {{"Codigo", 1},
                                  {"Nombre", "Arroz"},
                                  {"Cantidad", 1},
                                  {"Subtotal", 10},
                                  {"Precio", 10},
                                  {"Costo", 6},
                                  {"Vendedor", 3},
                                  {"Tipo", "Devolucion"}});
    addLine(kToday + "12:00:00", {{"Codigo", 2},
                                  {"Nombre", "Frijol"},
                                  {"Cantidad", 4},
                                  {"Subtotal", 40},
                                  {"Precio", 10},
                                  {"Costo", 5},
                                  {"Vendedor", 3}});
    // Midnight of the next day is just outside; its 50 units would stand out in any total.
    addLine("2024-05-18 00:00:00", {{"Codigo", 1}, {"Nombre", "Arroz"}, {"Cantidad", 50}, {"Vendedor", 3}});
    ctx->cnn().insert(
        "tbl_hist_PreciosyCostos",
        {{"Producto", 1}, {"Fecha", kToday + "08:00:00"}, {"Tipo", "Precio1"}, {"Valor", 12}, {"Usuario", 2}});

    auto* screen = open<TFrmRepVentasXProducto>("AcVentasProducto");
    // With an empty grid the report asks for products even though ChkTodos is checked.
    screen->ChkTodos->setChecked(true);
    show(screen);
    EXPECT_EQ(messages.texts, QStringList{"Por favor selecciona los productos que deseas, gracias!"});
    type(screen, "1");

    screen->ChkTodos->setChecked(false);
    const report::ReportData& ventas = show(screen);
    // Only the sale counts here, not the return: 2 units for 20, less a cost of 2 x 6, leave a
    // gain of 8.
    EXPECT_EQ(
        rowsOf(ventas, "FDVentasProducto", {"codigo", "vendidos", "total", "ganancia", "familia", "CodigodeProveedor"}),
        QStringList{"1|2|20|8|Abarrotes|PROV-1"});
    EXPECT_EQ(ventas.variable("Fecha1").toString(), "17/Mayo/2024");
    screen->ChkTodos->setChecked(true);
    // Product 2 joins without being in the grid. It has no family, so that field is blank.
    EXPECT_EQ(rowsOf(show(screen), "FDVentasProducto", {"codigo", "familia"}), (QStringList{"2|", "1|Abarrotes"}));

    screen->ChkTodos->setChecked(false);
    screen->RbVendedor->setChecked(true);
    // The total for the seller is 2 + 1 = 3, as this report adds the units of both lines of the
    // day.
    EXPECT_EQ(rowsOf(show(screen), "DSVenVendedor", {"Codigo", "NomVendedor", "totalvendidos", "NombreProd"}),
              QStringList{"1|Rosa|3|Arroz"});
    screen->RbCambios->setChecked(true);
    EXPECT_EQ(rowsOf(show(screen), "DSCAmbiosPrecio", {"Producto", "Tipo", "Valor", "ProductoNom", "UsuarioNom"}),
              QStringList{"1|Precio1|12|Arroz|Cajero Uno"});
    screen->RbTodos->setChecked(true);
    // Both lines appear as stock going out, with quantities 2 and 1 shown as -2 and -1.
    EXPECT_EQ(rowsOf(show(screen), "DSMovimientos", {"CodProd", "CantidadMov"}), (QStringList{"1|-2", "1|-1"}));
}

MORVA_ON_BOTH_ENGINES(ProductMovesTest);

}  // namespace
}  // namespace morva::reports::test
