/*
 * Sells one product with the invoice box ticked and checks which window and which control the
 * cashier is left with. Control passes from the code box to the payment panel and, once the
 * payment is entered, to a second child window, which must be the invoice screen holding the new
 * note. Going back to the sales window afterwards must put the cursor in its code box again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "pos/app/AllModules.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "pos/devices/testing/RecordingSink.h"
#include "pos/invoicing/screen/Facturacion.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/screen/Ventas.h"
#include "schema/Database.h"

namespace morva::core::test {
namespace {

class SaleInvoiceHandOffTest : public MainWindowFixture {};

// "Imprimir Factura Sin Ticket": the invoice screen comes up in front with its
// invoice button focused; the sales screen keeps its code box for later.
TEST_P(SaleInvoiceHandOffTest, TheInvoiceScreenStaysInFrontWithItsButtonFocused) {
    app::registerAllModules(modules);
    db::Database& db = ctx->cnn();
    db.insert("tbl_app_productos", {{"Id", 7501},
                                    {"Nombre", "Refresco 600ml"},
                                    {"CodigoDeBarras", "7501"},
                                    {"TipoProducto", 1},
                                    {"Existencia", 10},
                                    {"Grabable", true},
                                    {"Precio1", 100},
                                    {"Inactivo", false}});
    db.insert("tbl_app_clientes", {{"Id", 5}, {"Nombre", "Cliente Cinco"}});
    ctx->conf().ConfIVA = 16;
    ctx->conf().ConfTipoCambio = 1;
    grant(2, {1, 11, 12, 13, 91, 98, 99, 100, 142, 143, 196, 197, 198, 222});
    openMainWindow(2);
    main->activateWindow();
    // The focus checks below use QApplication::focusWidget(), which is null while no window of the
    // program is active, so activation has to come first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));

    main->action("AcVentas")->trigger();
    QMdiSubWindow* sales = main->mdiArea()->activeSubWindow();
    ASSERT_TRUE(sales);
    auto* v = qobject_cast<sales::TFrmVentas*>(sales->widget());
    ASSERT_TRUE(v);
    devices::test::RecordingSink sink;
    // The screen keeps a pointer to this local sink, so closeChildren() at the end has to run
    // while the sink is still in scope.
    v->sink = &sink;
    v->setCliente(5);
    // The first pass sells code 7501; the second presses Return on an empty box, which brings up
    // the payment panel.
    for (const char* code : {"7501", ""}) {
        v->Edit1->setFocus();
        QTest::keyClicks(v->Edit1, code);
        QTest::keyClick(v->Edit1, Qt::Key_Return);
    }
    sales::PaymentPanel* p = v->GroupBox1;
    ASSERT_TRUE(p->isVisible());
    p->ChkFactura->setChecked(true);
    // Selecting all makes the typed digits replace what the box holds. A price of 100 plus 16% IVA
    // gives 116, so the sale is paid exactly.
    p->Edit3->selectAll();
    QTest::keyClicks(p->Edit3, "116");
    QTest::keyClick(p->Edit3, Qt::Key_Return);

    QMdiSubWindow* invoice = main->mdiArea()->activeSubWindow();
    ASSERT_NE(invoice, sales) << messages.texts.join('\n').toStdString();
    auto* f = qobject_cast<invoicing::TFrmFacturacion*>(invoice->widget());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->notesToInvoice().ids().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), f->BitBtn1);
    EXPECT_EQ(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), invoice);
    // The recording sink must stay empty: this way of charging prints no ticket.
    EXPECT_TRUE(sink.printed.empty());

    main->mdiArea()->setActiveSubWindow(sales);
    EXPECT_EQ(QApplication::focusWidget(), v->Edit1);
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(SaleInvoiceHandOffTest);

}  // namespace
}  // namespace morva::core::test
