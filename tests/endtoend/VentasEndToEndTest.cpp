/*
 * Drives one cash sale through the real program, from a new company to the stored note and the
 * printed ticket. The core fixture supplies the home folder, clock and message recorder; the test
 * seeds products straight into the database, sets the configuration, then works the sales screen
 * by keyboard as a cashier would. The order matters: modules are registered before the program
 * starts, products and settings are in place before the screen opens, and results are read back
 * from the tables, the ticket file and the screen itself.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "pos/app/AllModules.h"
#include "pos/core/Principal.h"
#include "pos/core/Program.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/CoreFixture.h"
#include "pos/devices/testing/RecordingSink.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/screen/Ventas.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

// The program from a fresh program folder: log in, open "Ventas", ring up,
// charge, save and print.
class VentasEndToEnd : public core::test::CoreFixture {};

TEST_P(VentasEndToEnd, CashSaleIsStoredPrintedAndTheScreenIsReadyForTheNext) {
    core::Program program(home(), messages, clock);
    app::registerAllModules(program.modules());
    ASSERT_TRUE(program.start()) << messages.texts.join('\n').toStdString();
    core::AppContext& c = program.context();
    db::Database& db = c.cnn();
    // Fixes the next note number, so the saved sale can be looked up as Id 1001 below and found on
    // the ticket.
    db.exec("UPDATE tbl_app_consecutivos SET Notas = 1001");
    const auto product = [&](int id, const QString& nombre, double precio, double ieps) {
        db.insert("tbl_app_productos", {{"Id", id},
                                        {"Nombre", nombre},
                                        {"CodigoDeBarras", QString::number(id)},
                                        {"TipoProducto", 1},
                                        {"Existencia", 50},
                                        {"Grabable", true},
                                        {"IEPS", ieps},
                                        {"Precio1", precio},
                                        {"Inactivo", false}});
    };
    product(7501, "Refresco 600ml", 100, 0);
    product(7502, "Galletas Marías", 10, 8);

    ASSERT_TRUE(firstLogin(program, "Caja#2024")) << messages.texts.join('\n').toStdString();
    // The plain-text ticket goes to a file.
    const QString ticket = QDir(home()).filePath("ticket.txt");
    c.conf().ConfImpVenta = 3;
    c.conf().ConfHImpVenta = 1;
    c.conf().ConfCImpVenta = 1;
    c.conf().ConfPuertoImpresora = ticket;
    c.conf().ConfIVA = 16;

    core::TFrmPrincipal& main = program.showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // The action becomes enabled some time after the window shows, and triggering a disabled
    // QAction does nothing, so the wait comes first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.action("AcVentas")->isEnabled(); }));
    main.action("AcVentas")->trigger();
    QMdiSubWindow* window = main.findChildScreen("FrmVentas");
    ASSERT_NE(window, nullptr);
    auto* v = qobject_cast<TFrmVentas*>(window->widget());
    ASSERT_NE(v, nullptr);
    // The ticket's text goes to its file; the drawer kick to the default printer is recorded.
    devices::test::RecordingSink sink;
    // The screen keeps a plain pointer to this local object, which must therefore outlive every
    // print the screen makes.
    v->sink = &sink;

    // The text before the asterisk is the quantity and the rest is the product code; Return adds
    // the line.
    for (const char* code : {"2*7501", "3*7502"}) {
        QTest::keyClicks(v->Edit1, code);
        QTest::keyClick(v->Edit1, Qt::Key_Return);
    }
    ASSERT_EQ(v->cart().grid.lineCount(), 2) << messages.texts.join('\n').toStdString();
    // 2 x 100 is 200 without IEPS, and 3 x 10 plus 8% is 32.40; 232.40 plus 16% IVA is 269.584,
    // shown as 269.58.
    EXPECT_EQ(v->Label3->text(), "$269.58");
    // With no new code typed, Return goes on to payment instead of adding a line.
    QTest::keyClick(v->Edit1, Qt::Key_Return);
    ASSERT_TRUE(v->GroupBox1->isVisible());
    ASSERT_TRUE(v->GroupBox1->Edit3->hasFocus());
    QTest::keyClicks(v->GroupBox1->Edit3, "300");
    // 300 less 269.58, already shown while typing, before the button is pressed.
    EXPECT_EQ(v->GroupBox1->Label9->text(), "$30.42");
    v->GroupBox1->BitBtn1->click();

    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    QSqlQuery note = db.exec("SELECT Total, Efectivo, Cambio, Usuario FROM tbl_app_saldos WHERE Id = 1001");
    ASSERT_TRUE(note.next());
    EXPECT_NEAR(note.value(0).toDouble(), 269.58, 0.005);
    EXPECT_NEAR(note.value(2).toDouble(), 30.42, 0.005);
    EXPECT_EQ(note.value(3).toInt(), 1);
    // One movement for each line of the note, not for each of the five units sold.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM tbl_app_kardex WHERE Saldo = 1001").toInt(), 2);

    QFile printed(ticket);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray text = printed.readAll();
    EXPECT_TRUE(text.contains("1001")) << text.toStdString();
    EXPECT_TRUE(text.contains("Refresco 600ml")) << text.toStdString();

    // From here on the screen must be ready for another customer: cart empty, focus back on the
    // code box, and the last sale's figures still on display.
    EXPECT_FALSE(v->GroupBox1->isVisible());
    EXPECT_EQ(v->cart().grid.lineCount(), 0);
    EXPECT_TRUE(v->Panel1->isEnabled());
    EXPECT_TRUE(v->Edit1->hasFocus());
    EXPECT_EQ(v->LblUlttotal->text(), "Total: $269.58");
    EXPECT_EQ(v->LblUltPagado->text(), "Pagado: $300.00");
    EXPECT_EQ(v->LblUltCambio->text(), "$30.42");
    main.mdiArea()->closeAllSubWindows();
    main.close();
}

MORVA_ON_BOTH_ENGINES(VentasEndToEnd);

}  // namespace
}  // namespace morva::sales::test
