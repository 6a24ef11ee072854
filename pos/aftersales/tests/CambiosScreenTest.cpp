/*
 * Exercises the exchange window from entering products to the stored sale, the printed ticket and
 * the history. The fixture adds two products, fixes the next sale number and replaces the product
 * search by a handler that answers at once with productPick. Tests fill the boxes through enter,
 * which ends with Return as a user would, and compare the grids with the cart behind them. Modal
 * dialogs are handled by callbacks queued before the click that opens them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "pos/aftersales/AfterSalesModule.h"
#include "pos/aftersales/cancel/Cancelaciones.h"
#include "pos/aftersales/exchange/Cambios.h"
#include "pos/aftersales/exchange/ExchangeTexts.h"
#include "pos/aftersales/exchange/HistorialCambios.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "pos/devices/testing/RecordingSink.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

namespace t = exchange_text;

// The exchange window in the main window, the product search picking `productPick`.
class CambiosScreen : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        registerAfterSalesModule(modules);
        // Stands in for the search dialog: it records who asked and with which option, then hands
        // back a product without showing anything. productPick is read at the time of the call, so
        // a test may change it after set-up.
        modules.screens.addPick("TFrmBuscaProductos", [this](core::AppContext&, const core::PickRequest& request) {
            requests << std::make_pair(request.callerCode(), request.option());
            request.handBack({core::Pick::Kind::Product, {productPick}});
        });
        db::Database& d = ctx->cnn();
        d.insert("tbl_app_productos", {{"Id", 7501},
                                       {"Nombre", "Jabón"},
                                       {"TipoProducto", 1},
                                       {"Existencia", 10},
                                       {"Precio1", 100},
                                       {"Grabable", false},
                                       {"CodigoDeBarras", "750100"}});
        // Has no barcode; the test reaches it through the product search.
        d.insert("tbl_app_productos", {{"Id", 7502},
                                       {"Nombre", "Cloro"},
                                       {"TipoProducto", 1},
                                       {"Existencia", 4},
                                       {"Precio1", 150},
                                       {"Grabable", false}});
        // The next sale takes number 700, which lets the exchange test look it up by Id.
        d.exec("UPDATE tbl_app_consecutivos SET Notas = 700");
        ctx->conf().ConfImpVenta = 1;
        ctx->conf().ConfCImpVenta = 1;
        ctx->conf().ConfHImpVenta = 1;
        // The rights must be stored before the main window opens for user 2.
        grant(2, {79, 3});
        openMainWindow(2);
    }
    TFrmCambios* open() {
        auto* cambios = new TFrmCambios(*ctx, &sink);
        main->openWidget(cambios);
        return cambios;
    }
    static void enter(QLineEdit* box, const QString& text) {
        // setText replaces what the box holds, so repeated entries do not add up, but it does not
        // emit returnPressed; the key press does.
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    devices::test::RecordingSink sink;
    QString productPick = "7502";
    QList<std::pair<int, int>> requests;
};

TEST_P(CambiosScreen, TheRibbonOpensBothWindows) {
    main->action("Cambios")->trigger();
    EXPECT_TRUE(qobject_cast<TFrmCambios*>(main->mdiArea()->subWindowList().last()->widget()));
    bool shown = false;
    // The cancellation window is modal and trigger() blocks until it closes, so it is found and
    // rejected from inside its own event loop.
    QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<TFrmCancelaciones*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    main->action("AcCancelacionventas")->trigger();
    EXPECT_TRUE(shown);
    closeChildren();
}

TEST_P(CambiosScreen, AnExchangeThroughTheWidgets) {
    TFrmCambios* c = open();
    enter(c->Edit1, "999");
    EXPECT_EQ(messages.texts.last(), t::kNoExisteProducto);
    // The barcode leads to product 7501, whose price of 100 is filled in for the user to confirm.
    enter(c->Edit1, "750100");
    EXPECT_EQ(c->lblprod1->text(), "Jabón");
    EXPECT_EQ(c->Edit4->text(), "100");
    enter(c->Edit4, "100");
    enter(c->Edit3, "1");
    // One product makes two rows because the grid keeps a spare row at the end; an empty grid has
    // one.
    ASSERT_EQ(c->grid->rowCount(), 2);
    EXPECT_EQ(c->grid->item(0, 2)->text(), "Jabón");
    EXPECT_EQ(c->grid->item(0, 5)->text(), "7501/750100");
    EXPECT_EQ(c->Label5->text(), "$100.00");
    EXPECT_TRUE(c->Edit1->text().isEmpty());

    QTest::mouseClick(c->BtnBuscar2, Qt::LeftButton);
    // The search is told that the exchange window is calling and, by option 2, what it is asking
    // for.
    EXPECT_EQ(requests, (QList<std::pair<int, int>>{{core::search_caller::kExchange, 2}}));
    EXPECT_EQ(c->Lblprod2->text(), "Cloro");
    EXPECT_EQ(c->Edit5->text(), "150.00");
    enter(c->Edit6, "1");
    // Returned 100 less taken 150 gives -50: the customer owes the difference.
    EXPECT_EQ(c->LblDif->text(), "-$50.00");
    EXPECT_DOUBLE_EQ(c->cart().Dif(), -50);

    messages.answers = {true};
    QTest::mouseClick(c->Aceptar, Qt::LeftButton);
    // The difference is stored with a positive sign, as a sale of 50.
    EXPECT_EQ(ctx->cnn().scalar("SELECT Total FROM tbl_app_saldos WHERE Id = 700").toDouble(), 50);
    EXPECT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(c->grid->rowCount(), 1);
    EXPECT_EQ(c->grid2->rowCount(), 1);
    EXPECT_EQ(c->LblDif->text(), "$0.00");

    // The history lists the exchange and reprints its ticket.
    int listed = -1;
    QTimer::singleShot(0, [&listed] {
        if (auto* h = qobject_cast<TFrmHistorialCambios*>(QApplication::activeModalWidget())) {
            listed = h->DBGrid2->rowCount();
            h->BitBtn1->click();
            h->reject();
        }
    });
    QTest::mouseClick(c->BitBtn4, Qt::LeftButton);
    EXPECT_EQ(listed, 2);
    // One ticket from the exchange and one from the reprint.
    EXPECT_EQ(sink.printed.size(), 2u);
    closeChildren();
}

// A quantity whose amount no column holds is refused in the panel, which keeps its boxes.
TEST_P(CambiosScreen, AQuantityPastTheLimitIsRefusedInThePanel) {
    TFrmCambios* c = open();
    // The first quantity is too big even for a 64-bit integer; the second fits one, but not what a
    // column holds once multiplied by the price of 100.
    for (const QString& quantity : {QStringLiteral("99999999999999999999"), QStringLiteral("1234567890123456")}) {
        enter(c->Edit1, "7501");
        enter(c->Edit4, "100");
        enter(c->Edit3, quantity);
        EXPECT_EQ(messages.texts.last(), t::kCantidadPrecio);
        EXPECT_EQ(c->Edit3->text(), quantity);
        EXPECT_EQ(c->grid->rowCount(), 1);
        // The cart is checked as well as the grid, since a refused quantity must not stay behind
        // in either.
        EXPECT_TRUE(c->cart().rows(ExchangeCart::Side::Back).isEmpty());
    }
    // Only the quantity is entered here: the product and the price are still in their boxes after
    // the refusal, and the new row depends on that.
    enter(c->Edit3, "0");  // a row of nothing stays allowed
    EXPECT_EQ(c->grid->rowCount(), 2);
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(CambiosScreen);

}  // namespace
}  // namespace morva::aftersales::test
