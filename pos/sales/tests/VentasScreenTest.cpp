/*
 * Runs the sales screen inside the real main window and checks what a cashier sees, what the cart
 * holds and what reaches the database. A test sets the configuration and extra rows, opens the
 * main window with a list of modules, opens a sales window and then types codes or clicks its
 * widgets. Message texts are collected in messages, which also supplies the answers to questions.
 * Dialogs that hold up the caller are operated from a zero timer queued beforehand. Cart lines
 * count from 1, while rows of the grid widget count from 0.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "pos/core/CambiaUsuario.h"
#include "pos/core/WallpaperArea.h"
#include "pos/sales/screen/ButtonPad.h"
#include "pos/sales/screen/Calculadora.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/screen/Retiros.h"
#include "pos/sales/screen/SalesScreenRules.h"
#include "pos/sales/tests/VentasScreenFixture.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

int lines(TFrmVentas* v) { return v->cart().grid.lineCount(); }

TEST_P(VentasScreenTest, ChargingNeedsModule91AndClosingWithLinesNeedsModule198) {
    QList<int> granted = cashier();
    granted.removeAll(91);
    granted.removeAll(198);
    openAs(granted);
    TFrmVentas* v = openVentas();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "Caja");
    EXPECT_FALSE(v->Aceptar->isEnabled());
    EXPECT_EQ(v->Aceptar->text(), "C&obrar");

    type(v, "7501");
    ASSERT_EQ(lines(v), 1);
    // The sales widget sits inside an MDI subwindow, so closing goes through that parent, as it
    // does for the user.
    auto* window = qobject_cast<QMdiSubWindow*>(v->parentWidget());
    window->close();
    EXPECT_EQ(messages.texts.last(), "No tienes permisos para cerrar la ventana con productos capturados, gracias!");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(lines(v), 1);

    // With 198 the cashier is asked; "No" keeps the window.
    grant(2, cashier());
    messages.answers = {false};
    window->close();
    EXPECT_EQ(messages.texts.last(), "Tienes productos capturados, estas seguro de querer cerrar la ventana?");
    EXPECT_TRUE(window->isVisible());
    closeChildren();
}

// A 13-digit barcode is scanned on both engines; a database failure while a
// code is looked up is shown, never thrown out of the screen.
TEST_P(VentasScreenTest, LongBarcodesSellAndDatabaseFailuresAreShown) {
    // The barcode differs from the Id (8), so the line can come only from a match on the barcode.
    addProduct(8, "Jabón de barra", 20, {{"CodigoDeBarras", "7501234567897"}});
    openAs(cashier());
    TFrmVentas* v = openVentas();
    ASSERT_NE(v, nullptr);
    type(v, "7501234567897");
    ASSERT_EQ(lines(v), 1);
    // Twenty digits exceed the largest signed 64-bit number, 9223372036854775807, which has
    // nineteen. Such a code must end as an unknown product, not as a database error.
    const QString unknown = "75012345678970000099";
    type(v, unknown);
    EXPECT_EQ(messages.texts.last(), "El código: " + unknown + " no existe, por favor verifícalo!");
    EXPECT_EQ(lines(v), 1);

    // With the connection closed underneath the screen, the next lookup fails. Exactly one message
    // is expected, and the code stays in the box so that it can be tried again.
    ctx->cnn().handle().close();
    messages.texts.clear();
    type(v, "7501234567897");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.first().startsWith("No fue posible consultar la base de datos: "))
        << messages.texts.first().toStdString();
    EXPECT_EQ(lines(v), 1);
    EXPECT_EQ(v->Edit1->text(), "7501234567897");
    ctx->cnn().handle().open();
}

// Codes typed in other capitals than stored, accented ones included, sell as
// on the goods screens: a barcode, a supplier code and an extra barcode.
TEST_P(VentasScreenTest, TypedCodesIgnoreTheCapitalsOfEveryLetter) {
    addProduct(9, "Piña en almíbar", 35, {{"CodigoDeBarras", "PIÑA-100007"}});
    addProduct(10, "Ñame", 20, {{"CodigoProveedor", "ÑAME-ÁRBOL"}});
    addProduct(11, "Jícama", 15);
    ctx->cnn().insert("tbl_app_CodigosDeBarras", {{"Producto", 11}, {"Codigo", "CAJA-JÍCAMA"}});
    openAs(cashier());
    TFrmVentas* v = openVentas();
    ASSERT_NE(v, nullptr);
    for (const QString code : {"piña-100007", "ñame-árbol", "caja-jícama"}) type(v, code);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    ASSERT_EQ(lines(v), 3);
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(v->cart().grid.cell(line, ColId), QString::number(line + 8));
    // Capitals are ignored but accents are not: n does not match ñ, so this code finds nothing.
    type(v, "pina-100007");
    EXPECT_EQ(messages.texts.last(), "El código: pina-100007 no existe, por favor verifícalo!");
    EXPECT_EQ(lines(v), 3);
    closeChildren();
}

// A barcode scanned into the quantity box, or twenty digits typed there,
// are refused with the quantity's message and the sale keeps its lines.
TEST_P(VentasScreenTest, AQuantityNoColumnHoldsIsRefusedInTheBox) {
    ctx->conf().ConfInventarios = 1;  // no stock check in the way
    openAs(cashier());
    TFrmVentas* v = openVentas();
    ASSERT_NE(v, nullptr);
    // Sixteen and twenty digits are both too many. The code typed with each must give the
    // quantity's message once and add no line.
    for (const char* quantity : {"1234567890123456", "99999999999999999999"}) {
        messages.texts.clear();
        v->Edit2->setText(quantity);
        type(v, "7501");
        EXPECT_EQ(messages.texts, QStringList{kBadQuantity}) << quantity;
        EXPECT_EQ(lines(v), 0);
    }
    // A normal quantity afterwards shows that the refusals leave nothing behind that blocks the
    // sale.
    v->Edit2->setText("2");
    type(v, "7501");
    EXPECT_EQ(lines(v), 1);
    closeChildren();
}

TEST_P(VentasScreenTest, ChangeIsRoundedAfterTheSubtractionAndShownWhite) {
    openAs(cashier());
    TFrmVentas* v = openVentas();
    type(v, "7501");
    // Written straight into the cart, so that the charge works on a fraction of a cent. 100 -
    // 87.504 = 12.496, which is shown as $12.50; cutting the digits off would give $12.49.
    v->cart().Total = 87.504;  // tenths of a cent, as a discount can leave
    type(v, "");               // Enter on the empty code box charges
    PaymentPanel* p = v->GroupBox1;
    ASSERT_TRUE(p->isVisible());
    EXPECT_EQ(p->title(), "Pago en Efectivo");
    EXPECT_FALSE(v->Panel1->isEnabled());
    EXPECT_EQ(p->Label9->palette().color(QPalette::Window), QColor(Qt::red));

    // Selecting first makes the typed 100 replace whatever the box holds. Real key events are
    // sent, and the label turns from red to white once the cash covers the total.
    p->Edit3->selectAll();
    QTest::keyClicks(p->Edit3, "100");
    EXPECT_EQ(p->Label9->text(), "$12.50");
    EXPECT_EQ(p->Label9->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(p->BitBtn1->isEnabled());

    // "Ca&ncelar" leaves the sale on screen.
    p->BitBtn2->click();
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(v->Panel1->isEnabled());
    EXPECT_EQ(lines(v), 1);
    closeChildren();
}

TEST_P(VentasScreenTest, CalculatorWritesTheRunningSumIntoTheCashBox) {
    openAs(cashier());
    TFrmVentas* v = openVentas();
    type(v, "7501");
    v->Aceptar->click();
    PaymentPanel* p = v->GroupBox1;
    p->Edit3->setText("100");
    QStringList history;
    // The "+" key below does not return until the calculator closes, so its input is queued first
    // and runs in the calculator's own event loop. The history is copied before Return, which ends
    // the dialog.
    QTimer::singleShot(0, v->GroupBox1->calculadora, [&] {
        QLineEdit* box = v->GroupBox1->calculadora->TxtNumeros;
        QTest::keyClicks(box, "50");
        QTest::keyClick(box, Qt::Key_Plus);
        QTest::keyClicks(box, "20");
        QTest::keyClick(box, Qt::Key_Minus);
        for (int i = 0; i < v->GroupBox1->calculadora->LstHistorial->count(); ++i)
            history << v->GroupBox1->calculadora->LstHistorial->item(i)->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(p->Edit3, Qt::Key_Plus);  // "+" in the cash box opens the calculator
    // The 100 from the cash box is the first entry. An operator key then applies to the number
    // typed before it: 50 and "+" give 150, 20 and "-" give 130. The sale is 100 plus 16% tax,
    // 116, so the change is 130 - 116 = 14.
    EXPECT_EQ(history, (QStringList{"+100", "=$100.00", "+50", "=$150.00", "-20", "=$130.00"}));
    EXPECT_EQ(p->Edit3->text(), "130");
    EXPECT_EQ(p->Label9->text(), "$14.00");

    // Esc leaves the box empty: it was emptied when the calculator opened.
    QTimer::singleShot(0, v->GroupBox1->calculadora,
                       [&] { QTest::keyClick(v->GroupBox1->calculadora, Qt::Key_Escape); });
    p->BtnCalculadora->click();
    EXPECT_EQ(p->Edit3->text(), "");
    closeChildren();
}

TEST_P(VentasScreenTest, TextFileLoadsItsLinesAndTypedCodesAskForTheQuantityAgain) {
    ctx->conf().ConfCategorias = 1;  // a typed code asks for its quantity
    addProduct(7503, "Jamón", 120, {{"TipoProducto", 2}});
    openAs(cashier());
    TFrmVentas* v = openVentas();
    QString path = QDir(home()).filePath("lineas.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The second line has no tab and is skipped without stopping the load. The third has a further
    // column after the quantity, which does not disturb the 1.5.
    file.write("7501\t2\r\nsin tabulador\r\n7503\t1.5\tcomentario\r\n");
    file.close();
    // Replaces the choice of a file, so that no file dialog opens during the test.
    v->chooseLinesFile = [&] { return path; };
    v->BitBtn18->click();
    ASSERT_EQ(lines(v), 2) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(v->cart().grid.cell(1, ColCantidad), "2");
    EXPECT_EQ(v->cart().grid.cell(2, ColCantidad), "1.5");
    EXPECT_FALSE(v->Pb1->isVisible());
    // The flag must be down again after loading. The same code 7501 that took its quantity from
    // the file has to wait for one when it is typed below.
    EXPECT_FALSE(v->cart().CodArchivoTexto);

    type(v, "7501");
    EXPECT_EQ(lines(v), 2);  // waits in the quantity box
    EXPECT_TRUE(v->Edit2->hasFocus());
    closeChildren();
}

TEST(PadColumns, RoundsHalfToEvenAndDropsOneThatDoesNotFit) {
    struct Case {
        int box, button, columns;
    };
    // 500/110 = 4.55 rounds to 5, but 5 x 110 = 550 is wider than the box, so 4 remain. 500/200
    // and 250/100 are both 2.5 and go to the even 2. 80/100 = 0.8 rounds to 1, which does not fit
    // either, so the result is 0.
    for (const Case& c : {Case{500, 120, 4}, Case{500, 110, 4}, Case{500, 100, 5}, Case{500, 200, 2}, Case{250, 100, 2},
                          Case{80, 100, 0}})
        EXPECT_EQ(padColumns(c.box, c.button), c.columns) << c.box << "/" << c.button;
}

TEST_P(VentasScreenTest, PadPlacesFourButtonsPerRowAndToolsChangeTheSelectedLine) {
    ctx->conf().ConfVenGraAnchoBoton = 120;
    ctx->conf().ConfVenGraAltoBoton = 60;
    const qint64 familia = ctx->cnn().insertReturningId("tbl_app_familias",
                                                        {{"Nombre", "Bebidas"}, {"MostrarVenGra", 1}});
    for (int i = 0; i < 5; ++i) addProduct(8000 + i, QStringLiteral("Bebida %1").arg(i), 10, {{"Familia", familia}});
    // A sixth product of the same family, with a type the pad leaves out; five buttons are
    // expected below.
    addProduct(8100, "Insumo", 1, {{"Familia", familia}, {"TipoProducto", 4}});

    ButtonPad pad(ctx->cnn(), ctx->conf(), home());
    // A frame or a scroll bar would take pixels from the viewport. Without them it is exactly 500
    // wide, and the button positions can be compared as fixed numbers.
    pad.ProductosHolder->setFrameShape(QFrame::NoFrame);
    pad.ProductosHolder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pad.ProductosHolder->setFixedWidth(500);
    pad.build();
    pad.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pad));
    ASSERT_EQ(pad.ProductosHolder->viewport()->width(), 500);
    auto* family = pad.Familiasholder->widget()->findChild<QToolButton*>();
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->text(), "Bebidas");
    family->click();
    const auto buttons = pad.productBox()->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 5);  // inputs are not shown
    QList<QPoint> places;
    for (QToolButton* b : buttons) places << b->pos();
    // 500/120 gives four columns, at x = 0, 120, 240 and 360. The fifth button starts the next row
    // at y = 60, the configured height.
    EXPECT_EQ(places, (QList<QPoint>{{0, 0}, {120, 0}, {240, 0}, {360, 0}, {0, 60}}));

    openAs(cashier());
    TFrmVentas* v = openVentas();
    type(v, "7501");
    type(v, "7502");
    v->grid->selectRow(0);
    v->Btnadd->click();
    EXPECT_EQ(v->cart().grid.cell(1, ColCantidad), "2");
    v->grid->setFocus();
    v->grid->selectRow(0);
    QTest::keyClick(v->grid, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(v->cart().grid.cell(1, ColCantidad), "1");
    v->Btnmin->click();  // one less on a quantity of 1 does nothing
    EXPECT_EQ(v->cart().grid.cell(1, ColCantidad), "1");
    v->grid->selectRow(1);
    v->Btnrem->click();
    EXPECT_EQ(lines(v), 1);
    closeChildren();
}

TEST_P(VentasScreenTest, TwoSalesWindowsKeepTheirOwnCarts) {
    openAs(cashier());
    TFrmVentas* first = openVentas();
    // The number before the asterisk is the quantity: "2*7501" adds one line with a quantity of 2.
    type(first, "2*7501");
    TFrmVentas* second = openVentas();
    ASSERT_NE(first, second);
    type(second, "3*7502");
    EXPECT_EQ(lines(first), 1);
    EXPECT_EQ(first->cart().grid.cell(1, ColId), "7501");
    ASSERT_EQ(lines(second), 1);

    // Paying in the second window must store one sale and empty that cart alone. The first window
    // keeps its line, its quantity and a total label that agrees with its own cart.
    type(second, "");
    second->GroupBox1->Edit3->setText("100");
    second->GroupBox1->BitBtn1->click();
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_saldos").toInt(), 1)
        << messages.texts.join('\n').toStdString();
    EXPECT_EQ(lines(second), 0);
    EXPECT_EQ(lines(first), 1);
    EXPECT_EQ(first->cart().grid.cell(1, ColCantidad), "2");
    EXPECT_EQ(first->Label3->text(), first->cart().labels().total);
    first->cancelar->click();  // answered No: the sale stays
    closeChildren();
}

TEST_P(VentasScreenTest, WarehouseRestrictionWithoutAnyWarehouseKeepsTheGrant) {
    ctx->cnn().insert("tbl_app_almacenes", {{"Almacen", "Bodega"}});
    // Module 166 is granted without the module of any warehouse. The box then stays unchecked, and
    // activating the screen must not delete the stored grant, which is why the table is queried
    // below.
    openAs({1, 166, 222});
    TFrmVentas* v = openVentas();
    EXPECT_FALSE(v->ChkAlmacen->isChecked());
    EXPECT_FALSE(v->CmbAlmacen->isEnabled());
    v->FormActivate();
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_permisos where usuario = 2 and modulo = 166").toInt(), 1);

    // With the first warehouse's module the warehouse is chosen.
    grant(2, {1, 166, 167, 202});
    // Called directly so that the screen reads the new grants without being reopened.
    v->FormActivate();
    EXPECT_TRUE(v->ChkAlmacen->isChecked());
    EXPECT_EQ(v->CmbAlmacen->currentText(), "Bodega");
    EXPECT_EQ(v->CmbPrecio->currentIndex(), 0);
    closeChildren();
}

TEST_P(VentasScreenTest, LayawayKeyNeedsTheOpenPanel) {
    openAs(cashier() << 78);
    TFrmVentas* v = openVentas();
    type(v, "7501");
    // Counted before the key, so that a window opened by F10 would show up as a difference. The
    // payment panel is closed here, so nothing may be opened or stored.
    const int windows = main->mdiArea()->subWindowList().size();
    QTest::keyClick(v->Edit1, Qt::Key_F10);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), windows);
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_saldosapartados").toInt(), 0);
    EXPECT_EQ(lines(v), 1);
    closeChildren();
}

TEST_P(VentasScreenTest, FunctionKeys) {
    openAs(cashier() << 141 << 158);
    TFrmVentas* v = openVentas();
    PaymentPanel* p = v->GroupBox1;
    type(v, "7501");

    // F9: the panel serves only for a remission or for cancelling.
    QTest::keyClick(v->Edit1, Qt::Key_F9);
    ASSERT_TRUE(p->isVisible());
    EXPECT_FALSE(p->BitBtn1->isEnabled());
    EXPECT_FALSE(p->Edit3->isEnabled());
    // Cancelling has to undo what F9 disabled, otherwise the next ordinary charge could not take
    // cash.
    p->BitBtn2->click();
    EXPECT_TRUE(p->Edit3->isEnabled());
    EXPECT_TRUE(p->BitBtn1->isEnabled());

    // F7: no ticket, which takes credit away.
    v->Aceptar->click();
    QTest::keyClick(p->Edit3, Qt::Key_F7);
    EXPECT_TRUE(p->Chksinnota->isChecked());
    EXPECT_FALSE(p->chkcredito->isEnabled());
    QTest::keyClick(p->Edit3, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());

    // F12: the change of user.
    bool shown = false;
    auto& dialog = ctx->dialogs().get<core::TFrmCambiaUsuario>();
    // The F12 key returns only after the dialog has closed, so its fields are filled from a queued
    // call. shown records that the dialog really was open, since it is hidden again by the time of
    // the checks.
    QTimer::singleShot(0, &dialog, [&] {
        shown = dialog.isVisible();
        dialog.LstUsuario->setCurrentIndex(dialog.LstUsuario->findText("cajero"));
        dialog.Edit1->setText("clave");
        dialog.BtnCambiar->click();
    });
    QTest::keyClick(v->Edit1, Qt::Key_F12);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(dialog.isVisible()) << messages.texts.join('\n').toStdString();
    closeChildren();
}

TEST_P(VentasScreenTest, WithdrawalLowersTheRunningCashAndBringsChargingBack) {
    ctx->conf().ConfLimiteEfectivo = 500;
    ctx->conf().ConfTipoCambio = 18.5;
    ctx->cnn().insert("tbl_app_CategoriasFinanzas", {{"Categoria", "Gastos"}});
    // 600 already lies above the limit of 500 when the screen opens, so the charge button starts
    // hidden.
    ctx->cnn().insert("tbl_tmp_efectivoacumulado", {{"Usuario", 2}, {"CantidadAcumulada", 600}});
    openAs(cashier() << 10);
    TFrmVentas* v = openVentas();
    EXPECT_FALSE(v->Aceptar->isVisibleTo(v));  // above the cash limit
    messages.texts.clear();

    TFrmRetiros& retiros = ctx->dialogs().get<TFrmRetiros>();
    // The first click finds the fields empty and must leave the dialog open with a message; the
    // same dialog is then filled in and accepted.
    QTimer::singleShot(0, &retiros, [&] {
        retiros.BtnAceptar->click();  // nothing typed yet
        QTest::keyClicks(retiros.txtcantidad, "10");
        retiros.RbDolares->setChecked(true);
        QTest::keyClicks(retiros.txtresponsable, "Gerente");
        retiros.LstMotivos->setCurrentRow(0);
        retiros.BtnAceptar->click();
    });
    v->BitBtn12->click();
    EXPECT_EQ(messages.texts.value(0),
              "Por favor asegurate de que has capturado la cantidad, el responsable y que has seleccionado un motivo, "
              "gracias!");
    // 10 dollars at 18.5 are stored as 185 pesos. The running cash falls from 600 to 415, below
    // the limit of 500, and the charge button comes back.
    EXPECT_DOUBLE_EQ(ctx->cnn().scalar("select Cantidad from tbl_app_KardexRetiros").toDouble(), 185);
    EXPECT_DOUBLE_EQ(ctx->cnn().scalar("select CantidadAcumulada from tbl_tmp_efectivoacumulado").toDouble(), 415);
    EXPECT_TRUE(v->Aceptar->isVisibleTo(v));
    closeChildren();
}

// Supplies the engine parameter to the TEST_P cases, which do not run without an instantiation.
// PadColumns is a plain TEST and runs once.
MORVA_ON_BOTH_ENGINES(VentasScreenTest);

}  // namespace
}  // namespace morva::sales::test
