/*
 * Works through the delivery window as a user would: choose a note, pick quantities, take one
 * back, deliver, then look at the history and reprint. The fixture opens it in the main window
 * with two notes pending, 700 for customer 15 and 702 for customer 16, and a customer search that
 * answers 16 at once. Picks live in the window until the delivery button stores them, so the tests
 * compare the grids with the tables before and after that step. Questions are answered from a
 * queue filled beforehand.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "pos/aftersales/AfterSalesModule.h"
#include "pos/aftersales/deliveries/DeliveryTexts.h"
#include "pos/aftersales/deliveries/EntregaMercancia.h"
#include "pos/aftersales/deliveries/HistorialEntregas.h"
#include "pos/aftersales/tests/LayawayFixture.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

namespace t = delivery_text;

class EntregaMercanciaScreen : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        registerAfterSalesModule(modules);
        modules.screens.addPick("TFrmBuscaClientes", [this](core::AppContext&, const core::PickRequest& request) {
            callers << request.callerCode();
            request.handBack({core::Pick::Kind::Customer, {"16"}});
        });
        // Brings the customers and products that the notes below refer to, so it has to run before
        // them.
        seedLayawayData(*ctx);
        // With "1" the delivery itself takes the goods out of stock, which the first test checks
        // on the product.
        ctx->conf().ConfDescontarPendiente = "1";
        note(700, 15, 1, 10);
        note(702, 16, 2, 4);
    }
    // The total is fixed at 1000 whatever the quantity, so the list text does not depend on it.
    // Cantidad equals PendientesEntrega, meaning nothing has been handed over yet.
    void note(int nota, int cliente, qint64 codigo, double pendientes) {
        db::Database& d = ctx->cnn();
        d.insert("tbl_app_saldos", {{"Id", nota},
                                    {"Fecha", "2024-05-03 11:00:00"},
                                    {"Tipo", "Venta"},
                                    {"Total", 1000},
                                    {"Cliente", cliente},
                                    {"Usuario", 2},
                                    {"Factura", "0"},
                                    {"Credito", false}});
        d.insert("tbl_app_kardex", {{"Saldo", nota},
                                    {"Codigo", codigo},
                                    {"Nombre", codigo == 1 ? "Taladro" : "Martillo"},
                                    {"Cantidad", pendientes},
                                    {"Precio", 100},
                                    {"Subtotal", 1000},
                                    {"Total", 1000},
                                    {"PendientesEntrega", pendientes},
                                    {"Almacen", 0},
                                    {"Fecha", "2024-05-03 11:00:00"},
                                    {"Tipo", "Venta"},
                                    {"Usuario", 2}});
    }
    // The pick applies to the current row of the pending grid, so the row is set before Return is
    // pressed in the quantity field.
    void pickQuantity(TFrmEntregaMercancia* w, int row, const QString& q) {
        w->GridPendientes->setCurrentCell(row, 0);
        w->TxtCantidad->setText(q);
        QTest::keyClick(w->TxtCantidad, Qt::Key_Return);
    }
    double value(const QString& sql) { return ctx->cnn().scalar(sql).toDouble(); }

    devices::test::RecordingSink sink;
    QList<int> callers;
};

TEST_P(EntregaMercanciaScreen, PicksDeliverAndTheNoteLeavesTheList) {
    grant(2, {335, 336, 337});
    openMainWindow(2);
    // The window opened from the ribbon serves only to check the action and the rights. It is
    // closed again because the prints counted later need a window that was given `sink`.
    main->action("AcEntregaMercancia")->trigger();
    auto* opened = qobject_cast<TFrmEntregaMercancia*>(main->mdiArea()->subWindowList().last()->widget());
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->BtnEntregar->isEnabled());
    EXPECT_FALSE(opened->BitBtn6->isEnabled());  // module 90
    closeChildren();

    auto* w = new TFrmEntregaMercancia(*ctx, &sink);
    main->openWidget(w);
    ASSERT_EQ(w->LstNotas->count(), 2);
    EXPECT_EQ(w->LstNotas->item(0)->text(), "700 - 03/May/2024 - $1,000.00");
    w->LstNotas->setCurrentRow(1);  // note 702: 4 pending
    ASSERT_EQ(w->GridPendientes->rowCount(), 1);
    // 6 is more than the 4 pending. The quantity is refused as a whole and not cut down to 4.
    pickQuantity(w, 0, "6");
    EXPECT_EQ(messages.texts.last(), t::kMayorDisponible);
    EXPECT_EQ(w->GridEntregar->rowCount(), 0);

    w->LstNotas->setCurrentRow(0);  // note 700: 10 pending
    // 2 and 3 become two rows and leave 10 - 5 = 5. Taking back row 1, the 3, after a confirmation
    // brings the pending figure to 8 while the tables are still untouched.
    pickQuantity(w, 0, "2");
    pickQuantity(w, 0, "3");
    EXPECT_EQ(w->GridPendientes->item(0, 0)->text(), "5");
    ASSERT_EQ(w->GridEntregar->rowCount(), 2);
    w->GridEntregar->setCurrentCell(1, 0);
    messages.answers = {true};
    w->BitBtn2->click();
    EXPECT_EQ(w->GridPendientes->item(0, 0)->text(), "8");
    EXPECT_EQ(w->GridEntregar->rowCount(), 1);

    // The delivery of 2, then the rest: the note leaves the list.
    messages.answers = {true};
    w->BtnEntregar->click();
    // Only now do the tables change: the 2 still picked leave 8 pending and 8 in stock. The note
    // stays listed because part of it is open.
    EXPECT_DOUBLE_EQ(value("SELECT PendientesEntrega FROM tbl_app_kardex WHERE Saldo = 700"), 8);
    EXPECT_DOUBLE_EQ(value("SELECT Existencia FROM tbl_app_productos WHERE Id = 1"), 8);
    EXPECT_EQ(sink.previewed.size(), 1u);
    EXPECT_EQ(w->GridEntregar->rowCount(), 0);
    ASSERT_EQ(w->LstNotas->count(), 2);
    w->LstNotas->setCurrentRow(0);
    EXPECT_EQ(w->DBGrid1->rowCount(), 1);  // delivered so far: 2
    EXPECT_EQ(w->DBGrid1->item(0, 0)->text(), "2");
    w->GridPendientes->setCurrentCell(0, 0);
    // A click on a pending row offers everything left, here 8. Delivering that empties the note,
    // and only 702 remains.
    w->GridPendientesClick();
    EXPECT_EQ(w->TxtCantidad->text(), "8");
    QTest::keyClick(w->TxtCantidad, Qt::Key_Return);
    messages.answers = {true};
    w->BtnEntregar->click();
    EXPECT_EQ(w->IndiceNotas(), QList<int>{702});

    // Nothing picked.
    w->BtnEntregar->click();
    EXPECT_EQ(messages.texts.last(), t::kSinSeleccion);
    closeChildren();
}

TEST_P(EntregaMercanciaScreen, ACustomerPickListsItsNotesAndReloadingDropsThePicks) {
    grant(2, {335, 336, 337, 338});
    openMainWindow(2);
    auto* w = new TFrmEntregaMercancia(*ctx, &sink);
    main->openWidget(w);
    w->LstNotas->setCurrentRow(0);
    pickQuantity(w, 0, "1");
    ASSERT_EQ(w->picks().picked().size(), 1);
    // The search answers customer 16, which reloads the list. The pick made on note 700 goes with
    // it, so it cannot end up in a delivery of 702.
    w->BitBtn13->click();
    EXPECT_EQ(callers, QList<int>{core::search_caller::kDeliveryCustomers});
    EXPECT_EQ(w->ClienteId(), 16);
    EXPECT_EQ(w->LblCliente->text(), "Beto Sol");
    EXPECT_EQ(w->IndiceNotas(), QList<int>{702});
    EXPECT_TRUE(w->picks().picked().isEmpty());
    EXPECT_EQ(w->GridEntregar->rowCount(), 0);
    // Filtering by note number replaces the customer filter, so the customer goes back to 0. The
    // next button lifts both filters.
    w->TxtNota->setText("700");
    QTest::keyClick(w->TxtNota, Qt::Key_Return);
    EXPECT_EQ(w->IndiceNotas(), QList<int>{700});
    EXPECT_EQ(w->ClienteId(), 0);
    w->BitBtn7->click();
    EXPECT_EQ(w->IndiceNotas(), (QList<int>{700, 702}));

    w->LstNotas->setCurrentRow(1);
    // Picks all 4 of note 702 so that the history has one delivery to show.
    pickQuantity(w, 0, "4");
    messages.answers = {true};
    w->BtnEntregar->click();
    ASSERT_EQ(sink.previewed.size(), 1u);

    bool checked = false;
    // Armed before the button is clicked because that click returns only when the history dialog
    // closes.
    QTimer::singleShot(0, [&] {
        auto* h = qobject_cast<TFrmHistorialEntregas*>(QApplication::activeModalWidget());
        if (!h) return;
        // Made now, it lists the last 30 days: the delivery just made.
        ASSERT_EQ(h->DBGrid1->rowCount(), 1);
        EXPECT_EQ(h->DBGrid1->item(0, 1)->text(), "702");
        EXPECT_EQ(h->DBGrid2->rowCount(), 1);
        h->TxtNota->setText("700");
        // Note 700 has had no delivery in this test, so the filter by its number finds nothing.
        h->BtnFiltrar->click();
        EXPECT_EQ(h->DBGrid1->rowCount(), 0);
        h->CmbDias->setCurrentIndex(7);
        // setCurrentIndex does not emit `activated`, which Qt sends only for a choice made by the
        // user, so it is emitted by hand. Choosing a period clears the note filter, and the
        // delivery of 702 is listed again.
        emit h->CmbDias->activated(7);
        EXPECT_TRUE(h->TxtNota->text().isEmpty());
        ASSERT_EQ(h->DBGrid1->rowCount(), 1);
        h->BtnReimprimir->click();
        // Set after the last check in the dialog, so the test fails if the dialog did not appear
        // or the checks stopped early.
        checked = true;
        h->accept();
    });
    w->BtnHistorial->click();
    EXPECT_TRUE(checked);
    // One print from the delivery and one from the reprint, so the dialog prints through the same
    // sink as the window that opened it.
    EXPECT_EQ(sink.previewed.size(), 2u);
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(EntregaMercanciaScreen);

}  // namespace
}  // namespace morva::aftersales::test
