/*
 * Drives the credit window with key presses and clicks inside a main window, then checks the grid,
 * the recorded messages, the captured prints and the tables behind them. The fixture gives
 * customer 15 three unpaid notes of 100 and customer 16 none, and replaces the customer and
 * discount searches with picks that answer at once. Answers to questions are queued in
 * `messages.answers` before the action that asks. A modal dialog blocks the call that opens it, so
 * the work inside it is scheduled beforehand through `onModal`. Child windows are closed at the
 * end of each test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "pos/aftersales/AfterSalesModule.h"
#include "pos/aftersales/credit/CancelacionesCredito.h"
#include "pos/aftersales/credit/Credito.h"
#include "pos/aftersales/credit/HistorialPagos.h"
#include "pos/aftersales/credit/SeguimientoNota.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "pos/devices/testing/RecordingSink.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

// The credit window with the searches standing in: the customer search picks
// `customerPick`, the discount dialog `discountPick`.
class CreditoScreen : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        registerAfterSalesModule(modules);
        // The lambda captures `this` and reads `customerPick` when the search is requested, so a
        // test can change the pick after setup. The result is handed back inside the call itself,
        // with no dialog to drive, and `callers` records who asked.
        modules.screens.addPick("TFrmBuscaClientes", [this](core::AppContext&, const core::PickRequest& request) {
            callers << request.callerCode();
            request.handBack({core::Pick::Kind::Customer, {customerPick}});
        });
        modules.screens.addPick("TFrmDescuentos", [this](core::AppContext&, const core::PickRequest& request) {
            callers << request.callerCode();
            request.handBack({core::Pick::Kind::Discount, {discountPick}});
        });
        db::Database& d = ctx->cnn();
        d.insert("tbl_app_clientes", {{"Id", 15}, {"Nombre", "Ana Ruiz"}, {"Direccion", "Juárez 10"}});
        d.insert("tbl_app_clientes", {{"Id", 16}, {"Nombre", "Beto Sol"}, {"Direccion", "Hidalgo 2"}});
        d.insert("tbl_app_cuentasbancos", {{"Id", 1}, {"Banco", "Banamex"}, {"Cuenta", "001"}, {"Saldo", 1000}});
        d.insert("tbl_app_descuentos", {{"Id", 3}, {"Nombre", "Pronto pago"}, {"Descuento", 10}});
        // Ids and due dates rise together, so grid rows 0, 1 and 2 are notes 501, 502 and 503 as
        // long as nothing has been paid.
        note(15, 501, 100, "2024-05-01");
        note(15, 502, 100, "2024-05-05");
        note(15, 503, 100, "2024-05-30");
        ctx->conf().ConfImpCredito = 1;
        ctx->conf().ConfHImpCredito = 2;
        ctx->conf().ConfCImpCredito = 1;
    }
    // Writes one credit sale as a note, its single goods line and its open balance. `nota` ties
    // them together as Id, Saldo and Documento, so it must be new for each call within a test.
    void note(int cliente, int nota, double total, const QString& due) {
        ctx->cnn().insert("tbl_app_saldos", {{"Id", nota},
                                             {"Fecha", "2024-04-20 10:00:00"},
                                             {"Tipo", "Venta"},
                                             {"Total", total},
                                             {"Factura", "0"},
                                             {"Credito", true},
                                             {"Cliente", cliente},
                                             {"Usuario", 2},
                                             {"Cambio", 0},
                                             {"EfectivoPagado", 0}});
        // The total includes 16 % tax. For 100, PrecioSIVA is 86.21 and TotalIVA 13.79, which add
        // up to the total again.
        ctx->cnn().insert("tbl_app_kardex", {{"Saldo", nota},
                                             {"Codigo", 1},
                                             {"Nombre", "Taladro"},
                                             {"Cantidad", 1},
                                             {"PrecioSIVA", total / 1.16},
                                             {"Precio", total},
                                             {"Iva", 16},
                                             {"IEPS", 0},
                                             {"TotalIVA", total - total / 1.16},
                                             {"TotalIEPS", 0},
                                             {"Subtotal", total},
                                             {"Total", total},
                                             {"Fecha", "2024-04-20 10:00:00"}});
        // Saldo starts equal to Cantidad, which means nothing has been paid. Payments and
        // discounts in the tests are checked against this row's Saldo and Status.
        ctx->cnn().insert("tbl_app_credito", {{"Cliente", cliente},
                                              {"Documento", nota},
                                              {"Cantidad", total},
                                              {"Saldo", total},
                                              {"Fecha", "2024-04-20 10:00:00"},
                                              {"FechaVencimiento", due + " 00:00:00"},
                                              {"Pagado", false},
                                              {"Status", "Sin Pago"},
                                              {"Usuario", 2},
                                              {"Corte", false}});
    }
    // Passing `sink` makes the window's prints countable in `sink.previewed`. A window opened
    // through a ribbon action does not get it, so tests that count prints open theirs here.
    TFrmCredito* open() {
        auto* credito = new TFrmCredito(*ctx, &sink);
        main->openWidget(credito);
        return credito;
    }
    // Return is what makes the window look the customer up. QTest delivers the key synchronously,
    // so the grid and messages can be checked right after this call.
    void loadCustomer(TFrmCredito* c, const char* id) {
        c->txtnocliente->setText(id);
        QTest::keyClick(c->txtnocliente, Qt::Key_Return);
    }
    // Runs `work` on the next modal dialog once it shows.
    void onModal(std::function<void(QWidget*)> work) {
        // A zero timer fires on the next turn of the event loop, which is the dialog's own loop
        // once it is open. It must therefore be armed before the click that opens the dialog. If
        // no modal widget is up by then, `work` is skipped without a failure, so a test has to
        // check some effect of it.
        QTimer::singleShot(0, [work = std::move(work)] {
            if (QWidget* dialog = QApplication::activeModalWidget()) work(dialog);
        });
    }
    int count(const QString& sql) { return ctx->cnn().scalar(sql).toInt(); }

    devices::test::RecordingSink sink;
    QString customerPick = "16";
    QString discountPick = "3";
    QList<int> callers;
};

TEST_P(CreditoScreen, ListsPaintOverdueRowsAndFollowModules) {
    // Modules 4, 15 and 355 are not granted to user 2, and the disabled controls checked further
    // down depend on that.
    grant(2, {14, 17, 18});
    openMainWindow(2);
    main->action("AcControlDeCredito")->trigger();
    auto* c = qobject_cast<TFrmCredito*>(main->mdiArea()->subWindowList().last()->widget());
    ASSERT_TRUE(c);
    // No customer has been chosen yet, so the button gives a hint instead of a list. The unknown
    // customer 99 then gives a different message.
    c->BitBtn1->click();
    EXPECT_EQ(messages.texts.last(),
              "Por favor selecciona el cliente que deseas visualizar, o da click en la opción "
              "\"Mostrar Todos\"");
    loadCustomer(c, "99");
    EXPECT_EQ(messages.texts.last(), "No se encontró el cliente, gracias!");
    loadCustomer(c, "15");
    EXPECT_EQ(c->lblnombre->text(), "Ana Ruiz");
    ASSERT_EQ(c->grid->rowCount(), 3);
    EXPECT_EQ(c->lbltotal->text(), "$300.00");
    const QColor orange(0xFF, 0x80, 0x00);
    // The notes due on 1 and 5 May are painted and the one due on 30 May is not. This holds only
    // while the date the window works with lies between them.
    EXPECT_EQ(c->grid->item(0, 0)->background().color(), orange);
    EXPECT_EQ(c->grid->item(1, 0)->background().color(), orange);
    EXPECT_NE(c->grid->item(2, 0)->background().color(), orange);
    EXPECT_FALSE(c->BitBtn5->isEnabled());  // module 15
    EXPECT_FALSE(c->BitBtn8->isEnabled());  // module 4
    EXPECT_TRUE(c->Pago1->isEnabled());
    EXPECT_FALSE(c->Fecha->isEnabled());  // module 355

    c->grid->selectRow(0);
    // Ctrl adds row 1 to the selection, where a plain click would replace row 0. The label then
    // sums both balances, 100 + 100. The click goes to the viewport because visualRect gives
    // viewport coordinates.
    QTest::mouseClick(c->grid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      c->grid->visualRect(c->grid->model()->index(1, 0)).center());
    EXPECT_FALSE(c->LBlTotalSeleccionadas->isHidden());
    EXPECT_EQ(c->LBlTotalSeleccionadas->text(), "$200.00");

    // These buttons switch between other lists of the same customer's notes. Their 2 and 1 rows
    // match the two painted notes and the unpainted one, and the last list is empty because
    // nothing has been paid.
    c->BitBtn2->click();
    EXPECT_EQ(c->grid->rowCount(), 2);
    c->BitBtn4->click();
    EXPECT_EQ(c->grid->rowCount(), 1);
    c->BitBtn10->click();
    EXPECT_EQ(c->grid->rowCount(), 0);
    // isHidden reports that the control itself was hidden, whereas isVisible would also depend on
    // its parents being shown.
    EXPECT_TRUE(c->Pago1->isHidden());
    EXPECT_TRUE(c->BitBtn18->isHidden());

    // Showing all customers fixes the selection mode: the box is ticked and locked, and column 1
    // appears. The second click leaves no customer and an empty grid instead of going back to
    // customer 15.
    c->ChkTodos->click();
    EXPECT_EQ(c->lblnombre->text(), "TODOS");
    EXPECT_TRUE(c->ChkSeleccionada->isChecked());
    EXPECT_FALSE(c->ChkSeleccionada->isEnabled());
    EXPECT_FALSE(c->BitBtn3->isEnabled());
    EXPECT_FALSE(c->grid->isColumnHidden(1));
    c->ChkTodos->click();
    EXPECT_EQ(c->grid->rowCount(), 0);
    EXPECT_TRUE(c->txtnocliente->text().isEmpty());
    closeChildren();
}

TEST_P(CreditoScreen, SearchPayByAmountAndByNote) {
    grant(2, {14, 17, 18});
    openMainWindow(2);
    TFrmCredito* c = open();
    main->activateWindow();
    // Qt matches window shortcuts only in the active window, so F4 is sent after activation has
    // been confirmed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // Overrides the default pick of 16, who has no notes, before the search is triggered.
    customerPick = "15";
    QTest::keyClick(c->grid, Qt::Key_F4);
    EXPECT_EQ(callers, QList<int>{core::search_caller::kCreditCustomers});
    EXPECT_EQ(c->Cliente(), 15);
    EXPECT_EQ(c->txtnocliente->text(), "15");
    ASSERT_EQ(c->grid->rowCount(), 3);

    // The letter is dropped while typing, so "25a0" leaves 250.
    QTest::keyClicks(c->TxtCantidad, "25a0");
    EXPECT_EQ(c->TxtCantidad->text(), "250");
    messages.answers = {true};
    QTest::keyClick(c->TxtCantidad, Qt::Key_Return);
    // The payment is stored as one row of 250 although it is spread over the notes in order: 100
    // to 501, 100 to 502 and 50 to 503. The two settled notes leave the grid, and 503 stays with
    // 50 owed.
    EXPECT_DOUBLE_EQ(ctx->cnn().scalar("SELECT Cantidad FROM tbl_app_saldoscredito").toDouble(), 250);
    EXPECT_EQ(sink.previewed.size(), 1u);
    EXPECT_TRUE(c->TxtCantidad->text().isEmpty());
    ASSERT_EQ(c->grid->rowCount(), 1);
    EXPECT_EQ(c->grid->item(0, 5)->text(), "$50.00");

    // The remaining 50 is booked to the seeded bank account, raising its balance from 1000 to
    // 1050. The bank options are cleared after the payment, so they do not carry over to the next
    // one.
    c->ChkDep->setChecked(true);
    c->ChkBancos->setChecked(true);
    c->CmbCuentas->setCurrentIndex(0);
    messages.answers = {true};
    c->pagarnota->click();
    EXPECT_EQ(messages.texts.last(), "¿Estas seguro de realizar el pago?");
    EXPECT_EQ(c->grid->rowCount(), 0);
    EXPECT_EQ(ctx->cnn().scalar("SELECT MetodoPago FROM tbl_app_saldos WHERE Id = 503").toString(), "Efectivo");
    EXPECT_DOUBLE_EQ(ctx->cnn().scalar("SELECT Saldo FROM tbl_app_cuentasbancos").toDouble(), 1050);
    EXPECT_FALSE(c->ChkBancos->isChecked());
    EXPECT_FALSE(c->CmbCuentas->isEnabled());
    // One history row for each of the two payments, not one for each note they touched.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Hist_CuentasXPagarXCobrar"), 2);
    closeChildren();
}

TEST_P(CreditoScreen, DiscountStatementHistoryAndFollowUp) {
    grant(2, {4, 14, 15, 16, 17, 18});
    openMainWindow(2);
    TFrmCredito* c = open();
    loadCustomer(c, "15");
    // Row 2 is note 503. The picked discount of 10 % lowers its balance from 100 to 90.
    c->grid->selectRow(2);
    messages.answers = {true};
    c->BitBtn8->click();
    EXPECT_EQ(callers, QList<int>{core::search_caller::kCreditDiscounts});
    EXPECT_EQ(messages.texts.last(), "Descuento realizado!");
    EXPECT_NEAR(ctx->cnn().scalar("SELECT Saldo FROM tbl_app_credito WHERE Documento = 503").toDouble(), 90, 0.01);

    note(15, 504, 100, "2024-06-01");
    // `note` has already stored one credit row for 504. A second row with the same Documento is
    // what turns the note into a sale by instalments, and the discount is then refused.
    ctx->cnn().insert("tbl_app_credito", {{"Cliente", 15},
                                          {"Documento", 504},
                                          {"Cantidad", 100},
                                          {"Saldo", 100},
                                          {"FechaVencimiento", "2024-07-01 00:00:00"},
                                          {"Pagado", false}});  // instalment 2
    c->BitBtn1->click();
    c->grid->selectRow(3);
    c->BitBtn8->click();
    EXPECT_EQ(messages.texts.last(),
              "Los descuentos por pronto pago no aplican para ventas a plazos, lo siento! Gracias!");

    c->BitBtn5->click();
    // The count of one also shows that neither the discount nor its refusal printed anything.
    ASSERT_EQ(sink.previewed.size(), 1u);

    c->BitBtn7->click();
    auto* history = qobject_cast<TFrmHistorialPagos*>(main->mdiArea()->subWindowList().last()->widget());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->cliente(), 15);
    // A second credit window on customer 16 shows that the history keeps the customer it was
    // opened for and does not follow the credit window used last.
    TFrmCredito* other = open();
    loadCustomer(other, "16");
    history->BitBtn1->click();  // still the first window's customer
    EXPECT_EQ(sink.previewed.size(), 2u);
    EXPECT_EQ(history->cliente(), 15);

    c->grid->selectRow(0);
    bool shown = false;
    // `shown` is set only if the dialog appears with the selected note and one row, so a timer
    // that found no dialog makes the test fail. The dialog has to be closed here, or the click
    // below would not return.
    onModal([&](QWidget* dialog) {
        auto* follow = qobject_cast<TFrmSeguimientoNota*>(dialog);
        shown = follow && follow->DBGrid1->rowCount() == 1 && follow->LblNota->text() == "501";
        follow->BitBtn1->click();
        dialog->close();
    });
    c->BitBtn11->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(sink.previewed.size(), 3u);
    closeChildren();
}

TEST_P(CreditoScreen, CancellationsFromTheRibbonReprintAndTakeBack) {
    grant(2, {14, 17, 19});
    openMainWindow(2);
    TFrmCredito* c = open();
    loadCustomer(c, "15");
    messages.answers = {true};
    // 150 settles note 501 and leaves 50 owed on 502, so the cancellation has both a full and a
    // partial payment to take back.
    c->TxtCantidad->setText("150");
    c->BtnPagar->click();
    closeChildren();
    sink.previewed.clear();

    onModal([&](QWidget* dialog) {
        auto* cancel = qobject_cast<TFrmCancelacionesCredito*>(dialog);
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->DBGrid1->rowCount(), 1);
        cancel->BitBtn2->click();  // reprint, the dialog stays
        EXPECT_TRUE(cancel->isVisible());
        // The answer is queued just before the cancellation, which asks for confirmation and
        // closes the dialog when it is done.
        messages.answers = {true};
        cancel->BitBtn1->click();
        EXPECT_FALSE(cancel->isVisible());
    });
    main->action("AcCancelacionPagos")->trigger();
    EXPECT_EQ(sink.previewed.size(), 0u);  // the ribbon's credit window prints to the system
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito"), 0);
    // Note 502 had been half paid. Its status goes all the way back, and the payment row is
    // deleted rather than marked.
    EXPECT_EQ(ctx->cnn().scalar("SELECT Status FROM tbl_app_credito WHERE Documento = 502").toString(), "Sin Pago");
    EXPECT_TRUE(qobject_cast<TFrmCredito*>(main->mdiArea()->subWindowList().last()->widget()));
    closeChildren();
}

TEST_P(CreditoScreen, TheLoaderChecksTheWholeFileFirst) {
    grant(2, {14, 17});
    openMainWindow(2);
    TFrmCredito* c = open();
    QTemporaryDir dir;
    const QString path = dir.filePath("pagos.txt");
    // Writes the file and closes it so that the content is on disk before the window reads it. Old
    // messages are cleared, so the checks see only those of this load.
    const auto load = [&](const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        messages.texts.clear();
        c->loadFile(path);
    };
    // Each value breaks one rule: the date must be day/month/year, and the amount must be
    // positive, finite and within range. "nan" and "inf" are listed because number parsers
    // commonly accept them.
    for (const QByteArray refused :
         {"15\t2024-02-03\t10", "15\t03/02/2024\t-50", "15\t03/02/2024\t0", "15\t03/02/2024\tnan",
          "15\t03/02/2024\tinf", "15\t03/02/2024\t12345678901234567890123"}) {
        SCOPED_TRACE(refused.toStdString());
        // The bad line comes third, after two well-formed ones. The empty tables then prove that
        // nothing is stored before the whole file has been checked.
        load("15\t03/02/2024\t10\r\n16\t03/02/2024\t10\r\n" + refused + "\r\n");
        EXPECT_EQ(messages.texts, QStringList{"Hubo en error al momento de la carga en la línea 3, por favor "
                                              "verifica la estructura de tu archivo de texto, no se cargó ningún "
                                              "pago, gracias!"});
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexcredito"), 0);
    }

    // Off the screen's thread, each line in its own transaction; the
    // messages come afterwards in file order and the last customer found is
    // shown.
    load("15\t03/02/2024\t250.00\r\n99\t03/02/2024\t10\r\n15\t03/02/2024\t500\r\n");
    // Customer 15 owes 300. The first line pays 250 and leaves 50, 99 is unknown and gives two
    // messages, and the last line's 500 is more than the 50 left. A line refused at this stage
    // does not undo the payment before it.
    EXPECT_EQ(messages.texts,
              QStringList({"No se encontró el cliente No. 99, gracias!", "Por favor selecciona un cliente!",
                           "La cantidad de pago es mayor al adeudo del cliente, por favor corrige "
                           "la cantidad, gracias"}));
    EXPECT_DOUBLE_EQ(ctx->cnn().scalar("SELECT Cantidad FROM tbl_app_saldoscredito").toDouble(), 250);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito"), 1);
    EXPECT_TRUE(sink.previewed.empty());
    EXPECT_EQ(c->Cliente(), 15);
    EXPECT_EQ(c->grid->rowCount(), 1);
    closeChildren();
}

// TEST_P only defines the tests, and gtest runs them once the suite is instantiated with
// parameters. A new parameterised fixture needs a line like this too.
MORVA_ON_BOTH_ENGINES(CreditoScreen);

}  // namespace
}  // namespace morva::aftersales::test
