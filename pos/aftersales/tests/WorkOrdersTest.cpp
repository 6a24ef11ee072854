/*
 * Drives the work-order windows through their widgets and checks what reaches the database, the
 * messages, a fake sales screen and a recording print sink. One plain table test covers the
 * decision about a picked order; the rest share a fixture that seeds three orders, acts as user 2
 * and registers the module. Tests that need rights grant them before opening the main window, then
 * open order windows inside it and close them at the end. The search dialog is modal, so its
 * keystrokes are queued before it opens.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "pos/aftersales/AfterSalesModule.h"
#include "pos/aftersales/tests/FakeSalesScreen.h"
#include "pos/aftersales/workorders/BuscarOrdenDeTrabajo.h"
#include "pos/aftersales/workorders/CamposOrdenDeTrabajo.h"
#include "pos/aftersales/workorders/OrdenesDeTrabajo.h"
#include "pos/aftersales/workorders/OrderPick.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "pos/devices/testing/RecordingSink.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"
#include "tests/support/Race.h"

namespace morva::aftersales::test {
namespace {

// The refusals are compared whole, so a change of wording or punctuation in the module has to be
// made here too.
const QString kCobrada = "La orden ya esta cobrada!, gracias!";
const QString kNoCobrar = "No puedes cobrar una orden que no esta marcada como \"Terminada\", gracias!";
const QString kNoAsignar =
    "No puedes asignar conceptos a una orden que ya ha sido marcada como \"Terminada\", gracias!";

// The caller's number picks the question: 2 wants to assign, 3 wants to charge. For 3 a note other
// than 0 outranks the status, so "Abierta" with note 5 is refused as already charged and not as
// unfinished. An unknown caller such as 7 gets no action and no text.
TEST(OrderPick, ByCallerStateAndNote) {
    using A = OrderPick::Action;
    struct Case {
        int ventana;
        const char* status;
        int nota;
        A action;
        QString refusal;
    } cases[] = {
        {1, "Terminada", 812, A::Open, {}},       {2, "Abierta", 0, A::Assign, {}},
        {2, "Terminada", 0, A::None, kNoAsignar}, {3, "Terminada", 0, A::Charge, {}},
        {3, "Terminada", 812, A::None, kCobrada}, {3, "Abierta", 0, A::None, kNoCobrar},
        {3, "Abierta", 5, A::None, kCobrada},     {7, "Terminada", 0, A::None, {}},
    };
    for (const Case& c : cases) {
        // Names the failing row, for example "3 Abierta 5", since every row runs through the same
        // two checks.
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.ventana).arg(c.status).arg(c.nota).toStdString());
        const OrderPick pick = decideOrderPick(c.ventana, c.status, c.nota);
        EXPECT_EQ(pick.action, c.action);
        EXPECT_EQ(pick.refusal, c.refusal);
    }
}

// Orders 4 "Terminada" charged with note 812, 5 "Terminada" not charged and 6
// "Abierta" of customer 15 "Ana Ruiz"; product 7 with stock 10.
class WorkOrders : public core::test::MainWindowFixture {
protected:
    // The base set-up has to run first, because the rows below go in through the context's
    // database.
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        db::Database& d = ctx->cnn();
        d.insert("tbl_app_clientes", {{"Id", 15}, {"Nombre", "Ana Ruiz"}});
        d.insert("tbl_app_productos", {{"Id", 7}, {"Nombre", "Refacción"}, {"Existencia", 10}, {"TipoProducto", 1}});
        order(4, "Terminada", 812);
        order(5, "Terminada", 0);
        order(6, "Abierta", 0);
        // Keeps the session's user name but makes the id 2, the one the orders are stored under
        // and the tests grant rights to.
        ctx->session().logIn(2, ctx->session().NombreUsuario());
        registerAfterSalesModule(modules);
    }
    // Customer, dates and user are the same for each order, so tests see differences in id, status
    // and note alone.
    void order(int id, const QString& status, int nota) {
        ctx->cnn().insert("tbl_app_OrdenesDeTrabajo", {{"Id", id},
                                                       {"Fecha", "2024-05-10 09:00:00"},
                                                       {"FechaVencimiento", "2024-05-20 18:00:00"},
                                                       {"Cliente", 15},
                                                       {"Status", status},
                                                       {"Nota", nota},
                                                       {"Usuario", 2}});
    }
    // The price is fixed at 50 and the subtotal follows from it: a quantity of 2 gives 100. The
    // code "7" is the seeded product, which is how a deleted concept finds the stock to give back.
    void addConcept(int orden, double cantidad, int almacen = 0) {
        ctx->cnn().insert("tbl_app_OrdenesDeTrabajo_Conceptos", {{"Saldo", orden},
                                                                 {"Codigo", "7"},
                                                                 {"Nombre", "Refacción"},
                                                                 {"Cantidad", cantidad},
                                                                 {"Precio", 50},
                                                                 {"Subtotal", 50 * cantidad},
                                                                 {"Almacen", almacen}});
    }
    // Opens the search as the sales screen does, types `number`, presses Enter
    // and closes the dialog if it stays open.
    void searchFromSales(bool assign, const QString& number) {
        // Queued before the dialog exists: opening it blocks in its own event loop, and the zero
        // timer fires there. Without the final reject a refused order would leave the dialog open
        // and the test hanging.
        QTimer::singleShot(0, [number] {
            auto* d = qobject_cast<TFrmBuscarOrdenDeTrabajo*>(QApplication::activeModalWidget());
            // A failed assertion here leaves just this lambda; the calling test goes on.
            ASSERT_NE(d, nullptr);
            QTest::keyClicks(d->TxtNumero, number);
            QTest::keyClick(d->TxtNumero, Qt::Key_Return);
            if (d->isVisible()) d->reject();
        });
        main->afterSales().openWorkOrders(ventas, assign);
    }
    int count(const QString& sql) { return ctx->cnn().scalar(sql).toInt(); }
    double value(const QString& sql) { return ctx->cnn().scalar(sql).toDouble(); }
    // Needs openMainWindow first, since the window is added to `main`. Printing goes to `sink`,
    // where the tests can count the previews.
    TFrmOrdenesDeTrabajo* window() {
        auto* w = new TFrmOrdenesDeTrabajo(*ctx, &sink);
        main->openWidget(w);
        return w;
    }

    FakeSalesScreen ventas;
    devices::test::RecordingSink sink;
};

// The first three searches are the refused combinations: 4 is already charged, 6 is not finished,
// and 5 is finished and so takes no more concepts. Even then the focus goes back to the code box.
TEST_P(WorkOrders, SalesScreenChargesOnlyFinishedUnchargedOrders) {
    openMainWindow(2);
    searchFromSales(false, "4");
    searchFromSales(false, "6");
    searchFromSales(true, "5");
    // Comparing the complete lists also checks the order and that nothing extra was shown or
    // called.
    EXPECT_EQ(messages.texts, QStringList({kCobrada, kNoCobrar, kNoAsignar}));
    EXPECT_EQ(ventas.calls, QStringList({"focusCodeBox", "focusCodeBox", "focusCodeBox"}));
    // Emptied so that the second list holds just the two accepted picks, each handed over before
    // the focus returns.
    ventas.calls.clear();
    searchFromSales(false, "5");
    searchFromSales(true, "6");
    EXPECT_EQ(ventas.calls,
              QStringList({"CargarOrdenDeTrasbajo 5", "focusCodeBox", "AsignarOrdenDeTrabajo 6", "focusCodeBox"}));
}

// Lower-case "ana" has to find "Ana Ruiz", whose three seeded orders give three rows.
TEST_P(WorkOrders, SearchByCustomerListsItsOrders) {
    TFrmBuscarOrdenDeTrabajo search(*ctx);
    search.show();
    QTest::keyClicks(search.TxtCliente, "ana");
    EXPECT_EQ(search.Grid->rowCount(), 3);
    EXPECT_EQ(search.Grid->item(2, 1)->text(), "Ana Ruiz");
    // The focus event is sent by hand, so the check does not depend on the platform making the
    // window active. Entering the number box must empty the customer box, as the two searches
    // exclude each other.
    QFocusEvent entering(QEvent::FocusIn);
    QApplication::sendEvent(search.TxtNumero, &entering);
    EXPECT_TRUE(search.TxtCliente->text().isEmpty());
    QTest::keyClicks(search.TxtNumero, "99");
    EXPECT_EQ(search.Grid->rowCount(), 0);
}

TEST_P(WorkOrders, FieldsShownSavedAndOneTabPerOrder) {
    // An update without a condition: it counts on the captions row already being there.
    ctx->cnn().exec(
        "update tbl_app_OrdenesDeTrabajo_Campos set CamposAMostrar = 3, Campo1 = 'Equipo', Campo2 = 'Serie'");
    grant(2, {342, 343, 344, 345, 346, 347, 348});
    openMainWindow(2);
    TFrmOrdenesDeTrabajo* w = window();
    w->BtnNuevo->click();
    const int id = w->OrdenId;
    EXPECT_GT(id, 0);
    // With 3 fields to show, index 2 is the last visible box and index 3 the first hidden one.
    EXPECT_TRUE(w->fieldBoxes[2]->isVisible());
    EXPECT_FALSE(w->fieldBoxes[3]->isVisible());
    EXPECT_EQ(w->fieldLabels[0]->text(), "Equipo");
    EXPECT_EQ(w->CmbStatus->currentText(), "Nueva");
    // Fills the hidden boxes as well. Index 12 becomes "d13", and finding it in Dato13 shows that
    // hiding a field does not drop its value on saving.
    for (int i = 0; i < kOrderFields; ++i) w->fieldBoxes[i]->setText(QString("d%1").arg(i + 1));
    w->CmbStatus->setCurrentText("En Espera");
    w->Fecha->setDate(QDate(2024, 6, 1));
    w->Hora->setTime(QTime(17, 30));
    w->BtnGuardar->click();
    EXPECT_EQ(
        ctx->cnn().scalar(QString("select Dato13 from tbl_app_OrdenesDeTrabajo where Id = %1").arg(id)).toString(),
        "d13");
    EXPECT_EQ(
        ctx->cnn().scalar(QString("select Status from tbl_app_OrdenesDeTrabajo where Id = %1").arg(id)).toString(),
        "En Espera");
    // The date and the time come from two separate widgets and must be stored as one moment.
    EXPECT_EQ(db::dateTimeOf(ctx->cnn().scalar(
                  QString("select FechaVencimiento from tbl_app_OrdenesDeTrabajo where Id = %1").arg(id))),
              QDateTime(QDate(2024, 6, 1), QTime(17, 30)));
    // Tabs: the same order twice gives one tab; closing the middle of three.
    w->SeleccionarOrden(4);
    w->SeleccionarOrden(6);
    w->SeleccionarOrden(4);
    // Selecting 4 again moves back to its tab at index 1 instead of adding a fourth.
    EXPECT_EQ(w->IndiceTabs, QList<int>({id, 4, 6}));
    EXPECT_EQ(w->tabs->currentIndex(), 1);
    // Closes the current tab, order 4, so the entry for 6 moves from index 2 to 1.
    w->BitBtn3->click();
    EXPECT_EQ(w->IndiceTabs, QList<int>({id, 6}));
    EXPECT_EQ(w->tabs->tabText(1), "#6");
    // IndiceTabs runs parallel to the tabs, and the loaded order has to follow whichever tab is
    // current after the closing.
    EXPECT_EQ(w->OrdenId, w->IndiceTabs[w->tabs->currentIndex()]);
    closeChildren();
}

// Order 4 is both finished and charged: its widgets are locked and the label carries its note.
TEST_P(WorkOrders, FinishedOrderIsReadOnlyAndShownPaid) {
    grant(2, {345, 346, 347, 348});
    openMainWindow(2);
    TFrmOrdenesDeTrabajo* w = window();
    w->SeleccionarOrden(4);
    EXPECT_FALSE(w->BtnGuardar->isEnabled());
    EXPECT_FALSE(w->CmbStatus->isEnabled());
    EXPECT_FALSE(w->fieldBoxes[0]->isEnabled());
    EXPECT_TRUE(w->LblCobrada->isVisible());
    EXPECT_EQ(w->LblCobrada->text(), "PAGADA... Nota: 812");
    // Goes to an open order in the same window, so a lock or label left over from order 4 would
    // show.
    w->SeleccionarOrden(6);
    EXPECT_TRUE(w->BtnGuardar->isEnabled());
    EXPECT_FALSE(w->LblCobrada->isVisible());
    EXPECT_EQ(w->LblCliente->text(), "Ana Ruiz");
    closeChildren();
}

// Starts from one stored comment, so that the new one has something to be placed above.
TEST_P(WorkOrders, CommentLogNewestFirst) {
    ctx->cnn().insert("tbl_App_OrdenesDeTrabajo_Comentarios",
                      {{"Saldo", 6}, {"Comentario", "Recibido"}, {"Fecha", "2024-05-10 09:05:00"}, {"Usuario", 2}});
    grant(2, {347});
    openMainWindow(2);
    TFrmOrdenesDeTrabajo* w = window();
    w->SeleccionarOrden(6);
    // Text of blanks alone must not be stored: the count stays at 1.
    w->MemoAgregarComentario->setPlainText("   ");
    w->AgregarComentario->click();
    EXPECT_EQ(count("select count(*) from tbl_App_OrdenesDeTrabajo_Comentarios"), 1);
    w->MemoAgregarComentario->setPlainText("Listo para entrega");
    w->AgregarComentario->click();
    const QString eq(69, '='), dash(69, '-');
    // Each entry is a rule, the user, the time, a dashed rule, the text, a closing rule and two
    // empty lines. The new entry's stamp is a fixed time, so the test relies on the context's
    // clock standing at 10:30 on 17 May 2024.
    EXPECT_EQ(w->MemoComentarios->toPlainText(),
              QStringList({eq, "Cajero Uno", "17/Mayo/2024 10:30:00 AM", dash, "Listo para entrega", eq, "", "", eq,
                           "Cajero Uno", "10/Mayo/2024 09:05:00 AM", dash, "Recibido", eq, "", ""})
                  .join('\n'));
    EXPECT_TRUE(w->MemoAgregarComentario->toPlainText().isEmpty());
    closeChildren();
}

// Stock starts at 10. With the setting at "1", deleting a concept of 2 brings it to 12; with "0"
// the same deletion leaves it at 12.
TEST_P(WorkOrders, DeletingAConceptGivesStockBackOnlyWhenSet) {
    struct Case {
        const char* descontar;
        double stock;
    } cases[] = {{"1", 12}, {"0", 12}};  // the second starts where the first left it
    grant(2, {348, 344});
    openMainWindow(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descontar);
        // Set before the window opens and the concept is deleted, so the whole round runs under
        // one value.
        ctx->conf().ConfDescontarOrden = c.descontar;
        addConcept(6, 2);
        TFrmOrdenesDeTrabajo* w = window();
        w->SeleccionarOrden(6);
        ASSERT_EQ(w->DBGrid1->rowCount(), 1);
        EXPECT_EQ(w->LblTotal->text(), "$100.00");
        // The delete button works on the current row, so one has to be chosen first.
        w->DBGrid1->setCurrentCell(0, 0);
        // The answer must be waiting before the click, because the question is asked during it.
        messages.answers = {true};
        w->BtnBorrarConcepto->click();
        EXPECT_EQ(messages.texts.last(), "Estas seguro de querer eliminar el concepto?");
        EXPECT_EQ(count("select count(*) from tbl_app_OrdenesDeTrabajo_Conceptos"), 0);
        EXPECT_EQ(value("select Existencia from tbl_app_productos where Id = 7"), c.stock);
        EXPECT_EQ(w->DBGrid1->rowCount(), 0);
        w->BtnImprimir->click();
        closeChildren();
    }
    // One print in each of the two rounds.
    EXPECT_EQ(sink.previewed.size(), 2u);
}

// Two tills delete the same concept at once: its goods come back once.
TEST_P(WorkOrders, AConceptDeletedAtTwoTillsGivesItsGoodsBackOnce) {
    addConcept(6, 2);
    // Read once before the race, so both sides hold the same concept and each believes it is there
    // to delete.
    const OrderConcept line = WorkOrderStore(ctx->cnn()).concepts(6).value(0);
    morva::test::Race race(ctx->cnn().settings(), QStringLiteral("tbl_app_productos"), QStringLiteral("UPDATE"));
    // Each side works on a connection of its own, as two tills would; the fixture's connection is
    // used just before and after.
    const auto deleteAt = [&](std::unique_ptr<db::Database> connection) {
        WorkOrderStore(*connection).deleteConcept(line, true);
    };
    race.run(deleteAt, deleteAt);
    // 10 plus the 2 returned; giving the goods back twice would make 14.
    EXPECT_EQ(value("select Existencia from tbl_app_productos where Id = 7"), 12);
    EXPECT_EQ(count("select count(*) from tbl_app_OrdenesDeTrabajo_Conceptos"), 0);
}

TEST_P(WorkOrders, FieldCaptionsSaved) {
    // Without a captions row the dialog has to start from its default of 13 fields.
    ctx->cnn().exec("delete from tbl_app_OrdenesDeTrabajo_Campos");
    TFrmCamposOrdenDeTrabajo dialog(*ctx);
    dialog.show();
    EXPECT_EQ(dialog.NoCampos->value(), 13);
    dialog.boxes[0]->setText("Equipo");
    dialog.boxes[12]->setText("Observaciones");
    // Lowering the number to 4 must not lose the caption of field 13, which is checked after
    // saving.
    dialog.NoCampos->setValue(4);
    dialog.BitBtn1->click();
    EXPECT_EQ(messages.texts.last(), "Campos guardados!");
    EXPECT_EQ(count("select CamposAMostrar from tbl_app_OrdenesDeTrabajo_Campos"), 4);
    EXPECT_EQ(ctx->cnn().scalar("select Campo13 from tbl_app_OrdenesDeTrabajo_Campos").toString(), "Observaciones");
    // A second save has to change the row the first one made, hence the count of 1.
    dialog.boxes[0]->setText("Aparato");
    dialog.BitBtn1->click();
    EXPECT_EQ(count("select count(*) from tbl_app_OrdenesDeTrabajo_Campos"), 1);
    EXPECT_EQ(ctx->cnn().scalar("select Campo1 from tbl_app_OrdenesDeTrabajo_Campos").toString(), "Aparato");
}

// Parameterised tests do not run until they are instantiated, which happens here.
MORVA_ON_BOTH_ENGINES(WorkOrders);

}  // namespace
}  // namespace morva::aftersales::test
