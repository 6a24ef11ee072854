// What a cashier does with the keyboard and the mouse on the sales screen,
// through the real window: focus, in-cell editors, line tools, sale by amount,
// extra data and the stored discount.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <future>
#include <optional>
#include <thread>

#include "pos/core/DatabaseWaitNotice.h"
#include "pos/core/WallpaperArea.h"
#include "pos/devices/TicketSink.h"
#include "pos/sales/screen/CapturaDatosExtras.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/screen/PublicidadRecargas.h"
#include "pos/sales/tests/VentasScreenFixture.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

// Drives the sales window with simulated keys and clicks and checks the outcome in the widgets,
// the cart grid and the stored rows. The key helpers write to whichever widget holds the focus, so
// the tests that use them open the screen through openActive; the others address a box directly
// and need only openAs. A sale takes one path: a code is typed, an empty code opens the payment
// panel, and Enter in the cash box or the accept button stores it. Texts the screen shows the
// cashier are collected in messages and compared there. Dialogs that block the sale are operated
// from timers queued before the sale is charged.
class VentasCashierTest : public VentasScreenTest {
protected:
    // The main window active, as a cashier finds it.
    void openActive(const QList<int>& modulos) {
        openAs(modulos);
        // Activation is asynchronous, and QApplication::focusWidget() is null while no window of
        // the program is active. Without the wait the key helpers could have no widget to type
        // into.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    // Keys go where the keyboard is.
    static void keys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // The focus widget is looked up again on each call, so after a key that moves the focus the
    // next call types into the new widget. The tests rely on this to follow the cursor from box to
    // box.
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    // Rows of the cart grid count from 1, while the table widget's own rows count from 0: the line
    // picked with selectRow(0) is read here as row 1.
    QString cell(TFrmVentas* v, int row, int col) { return v->cart().grid.cell(row, col); }
    // Charges the sale in cash with the amount typed in the cash box.
    void charge(TFrmVentas* v, const QString& cash) {
        // The empty code opens the payment panel. The cash box may already hold an amount, so its
        // text is selected and the typed digits replace it instead of being added to it.
        type(v, "");
        v->GroupBox1->Edit3->selectAll();
        QTest::keyClicks(v->GroupBox1->Edit3, cash);
        v->GroupBox1->BitBtn1->click();
    }
};

TEST_P(VentasCashierTest, TheCodeBoxHasTheKeyboardWhenTheScreenOpens) {
    openActive(cashier());
    // The menu action is triggered directly because the focus given by the opening itself is under
    // test; nothing here may set the focus beforehand.
    main->action("AcVentas")->trigger();
    auto* first = qobject_cast<TFrmVentas*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), first->Edit1);
    keys("7501");
    key(Qt::Key_Return);
    EXPECT_EQ(first->cart().grid.lineCount(), 1);

    // The shortcut opens a second sales screen beside the first. The new one must be a different
    // object and take the keyboard, although the first still has a line in its cart.
    QTest::keySequence(main.get(), QKeySequence(QStringLiteral("Ctrl+F1")));
    auto* second = qobject_cast<TFrmVentas*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(second, first);
    EXPECT_EQ(QApplication::focusWidget(), second->Edit1);
    closeChildren();
}

TEST_P(VentasCashierTest, GenericAndWalletLinesArePricedInTheirCells) {
    // These settings fit the card code typed further down: "MON00001" has 8 characters, and the 3
    // characters from position 1 are "MON".
    ctx->conf().MonAct = 1;
    ctx->conf().MonLonCod = 8;
    ctx->conf().MonPosIde = 1;
    ctx->conf().MonLonIde = 3;
    ctx->conf().MonIde = "MON";
    openActive(cashier());
    main->action("AcVentas")->trigger();
    auto* v = qobject_cast<TFrmVentas*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(v, nullptr);

    // The name box comes first; Enter moves to the price box.
    keys("00");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), v->Edit7);
    // The proposed name is fully selected, so Enter keeps it and typing replaces it, as "Flete"
    // does below.
    EXPECT_EQ(v->Edit7->selectedText(), "Producto Genérico con IVA");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), v->Edit4);
    // For this code the typed amount already includes IVA, so 50 typed gives a line of $50.00.
    keys("50");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(v, 1, ColTotal), "$50.00");
    EXPECT_EQ(cell(v, 1, ColProducto), "Producto Genérico con IVA");
    // With the price accepted, both in-cell editors are hidden and the code box has the keyboard
    // again. The next code typed below depends on that.
    EXPECT_EQ(QApplication::focusWidget(), v->Edit1);
    EXPECT_FALSE(v->Edit4->isVisible());
    EXPECT_FALSE(v->Edit7->isVisible());

    // A name typed over the generic name; a price typed without IVA ("00s") is kept as typed.
    keys("00s");
    key(Qt::Key_Return);
    keys("Flete");
    key(Qt::Key_Return);
    keys("100");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(v, 2, ColProducto), "Flete");
    // Here 100 is the base price and the tax comes on top: 100 × 1.16 = 116.
    EXPECT_EQ(cell(v, 2, ColPrecioBase), "100");
    EXPECT_EQ(cell(v, 2, ColTotal), "$116.00");

    // An e-wallet credit after its card is read.
    keys("MON00001");
    key(Qt::Key_Return);
    keys("000");
    key(Qt::Key_Return);
    // Unlike the generic lines, this one has a fixed name: the name box is skipped and the price
    // box has the focus at once.
    ASSERT_EQ(QApplication::focusWidget(), v->Edit4);
    keys("30");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(v, 3, ColProducto), "Abono Monedero Electrónico");
    EXPECT_EQ(cell(v, 3, ColPrecio), "$30.00");
    // The three lines add up to 196 whichever way they were priced: 50 with IVA included, 116 with
    // IVA added and the 30 credited to the card.
    EXPECT_DOUBLE_EQ(v->cart().Total, 50 + 116 + 30);
    EXPECT_EQ(v->Label3->text(), "$196.00");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    closeChildren();
}

TEST_P(VentasCashierTest, ManualAndSpecialPricesAreTypedInThePriceCell) {
    // The product has a list price of 0 and is flagged for a manual price, which makes its code
    // open the price cell instead of just adding a line.
    addProduct(9001, "Pastel por encargo", 0, {{"PrecioManual", true}});
    openActive(cashier() << 5);
    main->action("AcVentas")->trigger();
    auto* v = qobject_cast<TFrmVentas*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(v, nullptr);

    keys("9001");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), v->Edit4);
    keys("232");
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v->Edit1);
    EXPECT_EQ(cell(v, 1, ColPrecio), "$232.00");
    // The typed price includes IVA and the base is worked back from it: 232 / 1.16 = 200.
    EXPECT_EQ(cell(v, 1, ColPrecioBase), "200");

    // Module 5: Enter on a selected line opens its price.
    keys("7501");
    key(Qt::Key_Return);
    v->grid->setFocus();
    // Table rows count from 0, so this selects the second line, the 7501 just added. The grid
    // needs the focus first, because the next Enter goes to the focused widget.
    v->grid->selectRow(1);
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), v->Edit4);
    EXPECT_EQ(v->Edit4->text(), "116.00");
    // The editor opens with the current price, 116.00. Selecting it makes 58 replace that text.
    v->Edit4->selectAll();
    keys("58");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(v, 2, ColTotal), "$58.00");
    EXPECT_DOUBLE_EQ(v->cart().Total, 232 + 58);
    closeChildren();
}

TEST_P(VentasCashierTest, KeypadPlusTwiceAddsTwoAndAClickBringsTheToolsBack) {
    openActive(cashier());
    main->action("AcVentas")->trigger();
    auto* v = qobject_cast<TFrmVentas*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(v, nullptr);
    keys("7501");
    key(Qt::Key_Return);
    v->grid->setFocus();
    v->grid->selectRow(0);
    // The second plus reaches the grid only if the first one left the focus there. Had the focus
    // jumped to the code box, the sign would be typed into it, which is why that box is checked to
    // be empty. The quantity runs 1, 2, 3 and then back to 2 with the minus.
    key(Qt::Key_Plus, Qt::KeypadModifier);
    key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(cell(v, 1, ColCantidad), "3");
    EXPECT_TRUE(v->Edit1->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), v->grid);
    EXPECT_TRUE(v->PTools->isVisible());
    key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(cell(v, 1, ColCantidad), "2");
    EXPECT_EQ(QApplication::focusWidget(), v->grid);

    // Moving to the code box hides the line tools; clicking the line must show them again without
    // a key press.
    v->Edit1->setFocus();
    EXPECT_FALSE(v->PTools->isVisible());
    // Item views receive mouse events on their viewport, and visualRect gives viewport
    // coordinates, so the click is sent there and not to the grid itself.
    const QRect line = v->grid->visualRect(v->grid->model()->index(0, ColProducto));
    QTest::mouseClick(v->grid->viewport(), Qt::LeftButton, {}, line.center());
    EXPECT_TRUE(v->PTools->isVisible());
    closeChildren();
}

// 50 pesos of a fractional product at $20: 2.500 without IVA, 2.155 with 16 %.
TEST_P(VentasCashierTest, PorPrecioSellsTheTypedCodeByAmountAndUnticks) {
    // Grabable decides whether the amount includes tax. Without it 50 / 20 = 2.500; with it the
    // unit costs 20 × 1.16 = 23.20 and 50 / 23.20 = 2.155 after rounding to three decimals.
    addProduct(8001, "Queso a granel", 20, {{"TipoProducto", 2}, {"Grabable", false}});
    addProduct(8002, "Jamón a granel", 20, {{"TipoProducto", 2}, {"Grabable", true}});
    openActive(cashier() << 319);
    main->action("AcVentas")->trigger();
    auto* v = qobject_cast<TFrmVentas*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(v, nullptr);
    const struct {
        QString code;
        QString quantity;
    } cases[] = {{"8001", "2.500"}, {"8002", "2.155"}};
    int row = 0;
    for (const auto& c : cases) {
        // The amount goes in Edit2 and the code waits in Edit1 without Enter; F3 then sells that
        // code for that amount.
        v->Edit2->setText("50");
        v->Edit1->setText(c.code);
        v->Edit1->setFocus();
        key(Qt::Key_F3);
        ASSERT_EQ(v->cart().grid.lineCount(), ++row) << c.code.toStdString();
        EXPECT_EQ(cell(v, row, ColCantidad), c.quantity);
        // The tick lasts for one sale by amount. The same code entered normally afterwards gets a
        // line of its own with quantity 1, so row grows by two in each round and ends at 4.
        EXPECT_FALSE(v->ChkPorPrecio->isChecked());
        type(v, c.code);
        EXPECT_EQ(cell(v, ++row, ColCantidad), "1");
    }

    // A unit product is refused by amount and the box is unticked.
    v->Edit2->setText("50");
    v->Edit1->setText("7501");
    v->Edit1->setFocus();
    key(Qt::Key_F3);
    EXPECT_EQ(messages.texts.last(), "Este producto no se puede vender por precio, ya que no es fraccional");
    EXPECT_FALSE(v->ChkPorPrecio->isChecked());
    // The refused product adds nothing: the cart still has the 4 lines from the loop.
    EXPECT_EQ(v->cart().grid.lineCount(), row);
    closeChildren();
}

TEST_P(VentasCashierTest, BankAccountIsChosenByTheCashierAndCreditLeavesBanksUsable) {
    ctx->cnn().insert("tbl_app_cuentasbancos", {{"Banco", "Banorte"}, {"Cuenta", "0012"}});
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 5}, {"Nombre", "Ana"}, {"Credito", true}, {"LimiteCredito", 10000}});
    openAs(cashier() << 142 << 8);
    TFrmVentas* v = openVentas();
    PaymentPanel* p = v->GroupBox1;
    // Even with a single account in the table none is preselected, so the cashier has to make the
    // choice.
    EXPECT_EQ(p->CmbCuentas->currentIndex(), -1);
    v->setCliente(5);
    type(v, "7501");
    type(v, "");
    // With banks ticked and no account chosen, accepting stops at the message. BitBtn2 then leaves
    // the panel while the cart keeps its line, which lets the next empty code open the payment
    // again.
    p->ChkBancos->setChecked(true);
    p->Edit3->selectAll();
    QTest::keyClicks(p->Edit3, "116");
    p->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), "Por favor selecciona la cuenta de banco");
    p->BitBtn2->click();

    // A credit sale disables "Afectar Bancos"; the next sale has it back.
    type(v, "");
    p->chkcredito->setChecked(true);
    ASSERT_FALSE(p->ChkBancos->isEnabled()) << messages.texts.join('\n').toStdString();
    // Starting a new sale has to undo what the credit tick did to the panel: the bank box is
    // enabled and the account is back to no selection.
    v->ReiniciarVentas();
    EXPECT_TRUE(p->ChkBancos->isEnabled());
    EXPECT_EQ(p->CmbCuentas->currentIndex(), -1);
    closeChildren();
}

// A $116 sale with less tendered: Enter and "Aceptar" never store cash that was
// not received; automatic credit takes the shortfall, forced capture refuses.
TEST_P(VentasCashierTest, AShortTenderIsPaidInFullInCashOrGoesToCredit) {
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 5}, {"Nombre", "Ana"}, {"Credito", true}, {"LimiteCredito", 10000}});
    openAs(cashier() << 142 << 8);
    TFrmVentas* v = openVentas();
    PaymentPanel* p = v->GroupBox1;
    // Expected columns of the newest row in tbl_app_saldos. efectivo is the cash recorded as
    // received and efectivoPagado the part of it that pays the sale.
    struct Stored {
        double efectivo, efectivoPagado, cambio, tarjeta;
        bool credito;
    };
    // One tender for a sale of $116. An empty stored means that the sale must be refused with the
    // payment panel left open.
    struct Case {
        const char* name;
        int cantidadPagada, creditoAutomatico;
        bool enter;
        QString cash, card;
        std::optional<Stored> stored;
    };
    // Worked against 116: 100 typed is raised to 116; with 50 on the card the cash becomes 116 −
    // 50 = 66, whatever was typed; 200 leaves 84 in change. On automatic credit the cash stays at
    // the 100 received and Cambio holds the missing 16 as a positive number.
    const Case cases[] = {
        {"Enter pays the total in cash", 0, 0, true, "100", "", Stored{116, 116, 0, 0, false}},
        {"Aceptar pays the total in cash", 0, 0, false, "100", "", Stored{116, 116, 0, 0, false}},
        {"cash makes up what the card leaves", 0, 0, false, "20", "50", Stored{66, 66, 0, 50, false}},
        {"the change of a larger tender stays", 0, 0, true, "200", "", Stored{200, 116, 84, 0, false}},
        {"automatic credit takes the shortfall", 0, 1, true, "100", "", Stored{100, 100, 16, 0, true}},
        {"forced capture saves nothing", 1, 0, true, "100", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx->conf().ConfCantidadPagada = c.cantidadPagada;
        ctx->conf().ConfCreditoAutomatico = c.creditoAutomatico;
        // Sales pile up across the cases, so each case compares with the count taken just before
        // it and not with a fixed number.
        const int before = ctx->cnn().scalar("select count(*) from tbl_app_saldos").toInt();
        v->setCliente(5);
        type(v, "7501");
        type(v, "");
        ASSERT_TRUE(p->isVisible());
        p->Edit3->selectAll();
        QTest::keyClicks(p->Edit3, c.cash);
        if (!c.card.isEmpty()) {
            p->Edit5->selectAll();
            QTest::keyClicks(p->Edit5, c.card);
            p->TxtCuenta->setText("1234");
        }
        // Enter in the cash box and a click on the button are separate ways into the same payment,
        // and both must treat a short tender alike.
        if (c.enter) QTest::keyClick(p->Edit3, Qt::Key_Return);
        else p->BitBtn1->click();
        if (!c.stored) {
            EXPECT_TRUE(p->isVisible());
            EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_saldos").toInt(), before);
            // The refused sale is still in the cart. Leaving the panel and restarting clears it,
            // so that a case added after this one begins with an empty sale.
            p->BitBtn2->click();
            v->ReiniciarVentas();
            continue;
        }
        ASSERT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_saldos").toInt(), before + 1)
            << messages.texts.join('\n').toStdString();
        // Newest first, so the first row is the sale this case has just stored.
        QSqlQuery row = ctx->cnn().exec(
            "select Efectivo, EfectivoPagado, Cambio, Tarjeta, Credito from tbl_app_saldos order by Id desc");
        ASSERT_TRUE(row.next());
        EXPECT_DOUBLE_EQ(row.value(0).toDouble(), c.stored->efectivo);
        EXPECT_DOUBLE_EQ(row.value(1).toDouble(), c.stored->efectivoPagado);
        EXPECT_DOUBLE_EQ(row.value(2).toDouble(), c.stored->cambio);
        EXPECT_DOUBLE_EQ(row.value(3).toDouble(), c.stored->tarjeta);
        EXPECT_EQ(row.value(4).toBool(), c.stored->credito);
    }
    // Checks the rule over all the stored rows at once: the cash that pays a sale never exceeds
    // the sum of what was tendered in all forms. The 0.005 is half a cent of tolerance for
    // floating-point sums.
    EXPECT_EQ(ctx->cnn()
                  .scalar("select count(*) from tbl_app_saldos where EfectivoPagado > "
                          "Efectivo + Dolares * TipoDeCambio + Tarjeta + Cheque + Monedero + 0.005")
                  .toInt(),
              0);
    closeChildren();
}

TEST_P(VentasCashierTest, ExtraDataIsAskedUntilEveryShownBoxIsFilled) {
    // Two boxes are to be shown, captioned "Placas" and "Chofer", and they are asked for on every
    // sale.
    ctx->cnn().exec(
        "UPDATE Tbl_App_SaldosDatosExtras_Descripciones SET MostrarSiempre = :si, CantidadAMostrar = 2, "
        "Campo1 = 'Placas', Campo2 = 'Chofer'",
        {{"si", true}});
    openAs(cashier());
    TFrmVentas* v = openVentas();
    type(v, "7501");
    auto& dialog = ctx->dialogs().get<TFrmCapturaDatosExtras>();
    // Starts at -1, and the two flags at false, so that steps which never ran cannot pass for a
    // correct result.
    int storedWhileAsking = -1;
    bool openAfterEscape = false;
    bool openWhileIncomplete = false;
    // The sale blocks inside the dialog until it is closed, so the steps are queued before
    // charge() and run from the dialog's event loop. They save what they see in variables, and the
    // checks follow once charge() returns.
    QTimer::singleShot(0, &dialog, [&] {
        // Escape must not get around the question, and saving with one of the two boxes empty must
        // keep the dialog open with no sale stored yet.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        openAfterEscape = dialog.isVisible();
        QTest::keyClicks(dialog.boxes[0], "ABC-123");
        dialog.Guardar->click();
        openWhileIncomplete = dialog.isVisible();
        storedWhileAsking = ctx->cnn().scalar("select count(*) from tbl_app_saldos").toInt();
        QTest::keyClicks(dialog.boxes[1], "Luis");
        QTest::keyClick(dialog.boxes[1], Qt::Key_Return);  // no suggestion shown: "Guardar"
    });
    charge(v, "116");
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(openWhileIncomplete);
    EXPECT_EQ(messages.texts.value(0), "Te faltan datos por capturar, gracias!");
    EXPECT_EQ(storedWhileAsking, 0);
    EXPECT_EQ(dialog.labels[1]->text(), "Chofer");
    // The dialog is closed by now, so isVisible() would be false for any box. isVisibleTo tells
    // whether the third box would show if the dialog were open.
    EXPECT_FALSE(dialog.boxes[2]->isVisibleTo(&dialog));
    QSqlQuery r = ctx->cnn().exec("SELECT Nota, Campo1, Campo2 FROM Tbl_App_SaldosDatosExtras");
    ASSERT_TRUE(r.next());
    // Nota ties the extra data to the Id of its sale. Only one row may exist, although saving was
    // tried twice.
    EXPECT_EQ(r.value(0).toInt(), ctx->cnn().scalar("select Id from tbl_app_saldos").toInt());
    EXPECT_EQ(r.value(1).toString(), "ABC-123");
    EXPECT_EQ(r.value(2).toString(), "Luis");
    EXPECT_FALSE(r.next());

    // The next sale suggests what was typed before; Enter takes it and moves on.
    type(v, "7501");
    QString taken;
    QTimer::singleShot(0, &dialog, [&] {
        // The lower-case "abc" has to find the stored "ABC-123". The text is read right after
        // Enter, while the dialog is still waiting for the second box.
        QTest::keyClicks(dialog.boxes[0], "abc");
        QTest::keyClick(dialog.boxes[0], Qt::Key_Return);
        taken = dialog.boxes[0]->text();
        QTest::keyClicks(dialog.boxes[1], "Eva");
        dialog.Guardar->click();
    });
    charge(v, "116");
    EXPECT_EQ(taken, "ABC-123");
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from Tbl_App_SaldosDatosExtras").toInt(), 2);
    closeChildren();
}

// The discount label's amount: 3.76 for 3 at $10 with IEPS 8 and 10 % off,
// 11.6 for 10 % of $116.
TEST_P(VentasCashierTest, InfoDescuentoStoresTheDiscountShown) {
    // The 3.76 comes from 3 × 10 × 1.08 × 1.16 = 37.584, of which 10 % is 3.7584. The discount is
    // therefore taken on the amount with both taxes in it.
    addProduct(7600, "Dulce", 10, {{"IEPS", 8}});
    ctx->cnn().insert("tbl_app_descuentos", {{"Id", 1}, {"Nombre", "Diez"}, {"Descuento", 10}});
    openAs(cashier());
    TFrmVentas* v = openVentas();
    const struct {
        QString code;
        QString cash;
        QString stored;
    } cases[] = {{"3*7600", "40", "3.76"}, {"7501", "200", "11.6"}};
    for (const auto& c : cases) {
        type(v, c.code);
        // The argument is the Id of the discount row, not its percentage: Id 1 stands for 10 %.
        // The cart is changed here behind the screen's back, so ActualizaSuma must follow to
        // refresh the totals before charging.
        v->cart().Descuento(1);
        v->ActualizaSuma();
        charge(v, c.cash);
        // Compared as text, so the format counts too: 11.6 is stored without a trailing zero.
        EXPECT_EQ(ctx->cnn().scalar("select InfoDescuento from tbl_app_saldos order by Id desc").toString(), c.stored)
            << messages.texts.join('\n').toStdString();
    }
    closeChildren();
}

// A printer that fails in a way of its own, after the plain-text ticket was built.
class JammedPrinter : public devices::TicketSink {
public:
    void print(const report::Document&, const QString&) override { throw std::runtime_error("Impresora sin papel"); }
    void preview(const report::Document&, const QString&) override {}
    // Keeps the lines before throwing, which lets the test read the ticket that was built although
    // printing it failed.
    void writeText(const QStringList& text, const QString&) override {
        lines = text;
        throw std::runtime_error("Impresora sin papel");
    }
    QStringList lines;
};

TEST_P(VentasCashierTest, APrintingFailureIsShownAndTheNextSaleStarts) {
    addProduct(7700, "Motor", 1000000);
    ctx->conf().ConfImpVenta = 3;  // plain text
    ctx->conf().ConfHImpVenta = 1;
    ctx->conf().ConfCImpVenta = 1;
    openAs(cashier());
    TFrmVentas* v = openVentas();
    JammedPrinter printer;
    // The screen keeps a plain pointer to this local object, so the printer has to live for as
    // long as the screen may print.
    v->sink = &printer;
    type(v, "7700");
    charge(v, "1160000");
    // The whole list is compared: the cashier sees the printer's own text once and nothing else.
    // The sale is already stored and the cart emptied in spite of the failure.
    EXPECT_EQ(messages.texts, QStringList{"Impresora sin papel"});
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_saldos").toInt(), 1);
    EXPECT_EQ(v->cart().grid.lineCount(), 0);
    // A line amount wider than its column is printed whole.
    ASSERT_GT(printer.lines.size(), 13);
    // The price of 1,000,000 with 16 % makes 1,160,000.00. The size is checked first because the
    // line is then read by index.
    EXPECT_TRUE(printer.lines[13].endsWith("$1,160,000.00")) << printer.lines[13].toStdString();
    closeChildren();
}

TEST_P(VentasCashierTest, TopUpsSwitchedOffShowTheInformationWindow) {
    ctx->conf().ConfRecargas = "0";
    openAs(cashier() << 334);
    TFrmVentas* v = openVentas();
    auto& info = ctx->dialogs().get<TFrmPublicidadRecargas>();
    QUrl opened;
    // Replaces the opening of the page, so the click only records the address and no browser
    // starts during the test.
    info.openPage = [&](const QUrl& url) { opened = url; };
    QString caption;
    // F1 blocks until the window closes, so the steps are queued first. The caption stays empty if
    // the window was not visible, and the Escape at the end is what lets F1 return.
    QTimer::singleShot(0, &info, [&] {
        caption = info.isVisible() ? info.windowTitle() : QString();
        QTest::mouseClick(info.Label1, Qt::LeftButton);
        QTest::keyClick(&info, Qt::Key_Escape);
    });
    QTest::keyClick(v->Edit1, Qt::Key_F1);
    EXPECT_EQ(caption, "Información Recargas y Pago de Servicios");
    EXPECT_FALSE(info.isVisible());
    ASSERT_TRUE(opened.isLocalFile());
    EXPECT_TRUE(QFile::exists(opened.toLocalFile()));
    closeChildren();
}

// The design size where it fits, maximized on a 1366 x 768 screen.
TEST_P(VentasCashierTest, OpensAtItsSizeOrMaximizedWhereItDoesNotFit) {
    openAs(cashier());
    // The room available is judged when a sales screen opens, so the main window is resized before
    // each opening.
    main->resize(1920, 1080);
    TFrmVentas* v = openVentas();
    EXPECT_EQ(v->size(), QSize(974, 679));
    EXPECT_TRUE(v->GBUltimaventa->isVisible());
    main->resize(1366, 768);
    v = openVentas();
    // The sales form sits inside an MDI subwindow, and it is that parent which is maximized.
    auto* window = qobject_cast<QMdiSubWindow*>(v->parentWidget());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_LE(window->height(), main->mdiArea()->viewport()->height());
    closeChildren();
}

// Another workstation holds the database until the cashier sees that the
// program waits; then the sale is stored once.
TEST_P(VentasCashierTest, ASaleWaitsForAnotherWorkstationWithANote) {
    ctx->conf().ConfHImpVenta = 0;  // no ticket
    openAs(cashier());
    TFrmVentas* v = openVentas();
    type(v, "7501");
    // Shortens the delay before the note, so the test does not have to sit through the normal
    // wait.
    main->waitNotice->setNoteAfter(std::chrono::milliseconds(100));
    // The note is shown on this thread while the sale waits; the other
    // workstation lets go once it has been shown.
    std::promise<void> noteShown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (main->waitNotice->timesShown == 0) return;
        // The timer stops before the promise is set, because a promise accepts one value only and
        // a second tick would throw.
        watch.stop();
        noteShown.set_value();
    });
    watch.start(10);
    std::promise<void> locked;
    // The thread opens a connection of its own, since a Qt SQL connection belongs to the thread
    // that created it. The settings are copied in the capture, on this thread, before the other
    // one starts.
    std::thread workstation([&locked, shown = noteShown.get_future(), settings = ctx->cnn().settings()] {
        db::Database other(settings);
        // SQLite locks the whole file for writing with BEGIN IMMEDIATE. On the other engine it is
        // enough to lock the one table that the sale needs.
        if (other.engine() == db::Engine::SQLite) {
            other.exec("BEGIN IMMEDIATE");
        } else {
            other.exec("BEGIN");
            other.exec("LOCK TABLE tbl_app_consecutivos IN EXCLUSIVE MODE");
        }
        locked.set_value();
        // The limit of 60 seconds frees the database even if the note never appears, so a failure
        // ends in the checks below and not in a hang.
        shown.wait_for(std::chrono::seconds(60));
        other.exec("COMMIT");
    });
    // Charging starts only once the lock is really held; otherwise the sale could finish without
    // waiting.
    locked.get_future().wait();
    charge(v, "116");
    workstation.join();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(main->waitNotice->timesShown, 1);
    EXPECT_FALSE(main->waitNotice->isVisible());
    // The wait must leave no trace: the note is hidden again and the override cursor has been
    // restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_saldos").toInt(), 1);
    EXPECT_EQ(v->cart().grid.lineCount(), 0);
    closeChildren();
}

// A stock worth more than a column holds (a cost the product screen takes,
// 24 in stock): the sale is stored with nothing shown, and the day's snapshot
// keeps that family without a figure.
TEST_P(VentasCashierTest, AStockValuePastTheLimitLeavesTheSaleWhole) {
    ctx->conf().ConfHImpVenta = 0;  // no ticket
    // The stock is worth 24 × 99,999,999,999,999, about 2.4 × 10^15. The product is alone in
    // family 9 among those added here, and it is not the one sold: the sale of 7501 alone has to
    // take the snapshot.
    addProduct(7599, "Vitrina", 10, {{"Costo", 99999999999999.0}, {"Existencia", 24}, {"Familia", 9}});
    openAs(cashier());
    TFrmVentas* v = openVentas();
    type(v, "7501");
    charge(v, "116");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_saldos").toInt(), 1);
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_hist_mercancias where Familia = 9").toInt(), 1);
    // A missing figure is stored as null and not as zero, and the family still gets its row.
    EXPECT_TRUE(ctx->cnn().scalar("select Total from tbl_hist_mercancias where Familia = 9").isNull());
    closeChildren();
}

// TEST_P bodies run only through an instantiation, so this line must stay after the tests of the
// fixture.
MORVA_ON_BOTH_ENGINES(VentasCashierTest);

}  // namespace
}  // namespace morva::sales::test
