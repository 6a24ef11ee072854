/*
 * Runs the whole program against a fake top-up provider, from loading the catalogue to charging a
 * sale that holds a top-up. The provider's answers are prepared first, then the program starts,
 * its settings point to the provider and the start-up steps fetch the products. After the login
 * the cashier picks a top-up in a modal dialog, which adds a line to the sale, and the payment
 * sends it. The last checks tie together the note, the top-up movement, the stock ledger row and
 * the request the provider received.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "common/IniFile.h"
#include "pos/aftersales/topups/RecargasyServicios.h"
#include "pos/app/AllModules.h"
#include "pos/core/Principal.h"
#include "pos/core/Program.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/CoreFixture.h"
#include "pos/devices/testing/RecordingSink.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/screen/Ventas.h"
#include "schema/Database.h"
#include "tests/support/FakeTopUpProvider.h"

namespace morva::sales::test {
namespace {

using aftersales::topups::TFrmRecargasyServicios;

// The program with a top-up provider: the catalogue comes down at start-up,
// the cashier adds a top-up to a sale and charging it sends it.
class TopUpSaleEndToEnd : public core::test::CoreFixture {};

// Turns angle brackets into entities so that XML can travel as plain text inside another XML
// element: "<a>" becomes "&lt;a&gt;". Other characters, the ampersand included, pass through
// unchanged.
std::string escaped(const std::string& xml) {
    std::string out;
    for (char ch : xml) out += ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : std::string(1, ch);
    return out;
}

TEST_P(TopUpSaleEndToEnd, ChargedTopUpIsSentAndItsNoteKept) {
    morva::test::FakeTopUpProvider provider;
    provider.answer(
        "GetAvailableCarriers",
        {{provider.result("GetAvailableCarriers",
                          "<Carrier><CarrierId>7</CarrierId><CarrierName>Telcel</CarrierName></Carrier>")}});
    // This product list is escaped, unlike the carrier list above, so it arrives as text that has
    // to be parsed a second time.
    provider.answer(
        "GetProductsByCarrier",
        {{provider.result("GetProductsByCarrier",
                          escaped("<ArrayOfProduct><Product><ProductId>1001</ProductId><ProductName>Recarga "
                                  "Telcel 100</ProductName><Reference1>Teléfono</Reference1><LenghtRef1>"
                                  "10</LenghtRef1><Amount>100</Amount><CarrierId>7</CarrierId></Product>"
                                  "</ArrayOfProduct>"))}});
    provider.answer("DoTransaction",
                    {{provider.transaction("DoTransaction", "000", "Recarga exitosa", 555, "2024-05-17T10:31:05")}});

    core::Program program(home(), messages, clock);
    app::registerAllModules(program.modules());
    ASSERT_TRUE(program.start()) << messages.texts.join('\n').toStdString();
    core::AppContext& c = program.context();
    db::Database& db = c.cnn();
    // Fixes the note counter so that the checks at the end can look for note 1001.
    db.exec("UPDATE tbl_app_consecutivos SET Notas = 1001");
    IniFile ini(c.installation().settingsFile().toStdString(), IniFile::Encoding::Utf8);
    // The fake provider's certificate authority goes in the settings file, while the addresses and
    // identifiers go in the loaded configuration. Both have to be in place before the start-up
    // steps run.
    ini.writeString("Recargas", "CA", morva::test::TestPki::get().caFile.string());
    c.conf().ConfRecargas = "1";
    c.conf().Rec_UrlServ1 = QString::fromStdString(provider.endpoint());
    c.conf().Rec_WSDLServ1 = QString::fromStdString(provider.wsdl());
    c.conf().Rec_ClienteIdServ1 = "10";
    c.conf().Rec_TiendaIdServ1 = "20";
    c.conf().Rec_KVTIdServ1 = "30";
    c.conf().Rec_CajeroCodigoServ1 = "9999";
    // The start-up step as the program runs it before the login.
    for (const auto& step : program.modules().startupSteps()) step.run(c);
    ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM Tbl_Rec_Productos").toInt(), 1)
        << messages.texts.join('\n').toStdString();

    ASSERT_TRUE(firstLogin(program, "Caja#2024")) << messages.texts.join('\n').toStdString();
    // Deleting before inserting leaves exactly one permission row for module 334, whether or not
    // the first login had already granted it.
    db.exec("DELETE FROM tbl_app_permisos WHERE Usuario = :u AND Modulo = 334", {{"u", c.session().ConfUsuario()}});
    db.insert("tbl_app_permisos", {{"Usuario", c.session().ConfUsuario()}, {"Modulo", 334}});
    c.conf().ConfIVA = 16;

    core::TFrmPrincipal& main = program.showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.action("AcVentas")->trigger();
    auto* v = qobject_cast<TFrmVentas*>(main.findChildScreen("FrmVentas")->widget());
    ASSERT_NE(v, nullptr);
    devices::test::RecordingSink sink;
    v->sink = &sink;

    // The click on BtnRecargas does not return while the modal dialog is up, so the work inside
    // the dialog is queued beforehand and runs from the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TFrmRecargasyServicios*>(QApplication::activeModalWidget());
        if (!f) return;
        // The same list shows the carriers first and the carrier's products after Return, so the
        // second item can be found only once the first has been chosen.
        for (const char* item : {"Telcel", "Recarga Telcel 100"}) {
            f->LstProductos->setCurrentItem(f->LstProductos->findItems(item, Qt::MatchExactly).value(0));
            QTest::keyClick(f->LstProductos, Qt::Key_Return);
        }
        // The number is entered and saved twice, with the box filled again before each press.
        for (int press = 0; press < 2; ++press) {
            f->TxtRef1->setText("5512345678");
            f->BtnGuardar->click();
        }
        // A dialog still open here would block the click below for ever, so it is closed and the
        // line count then reports the failure.
        if (f->isVisible()) f->close();
    });
    v->BtnRecargas->click();
    ASSERT_EQ(v->cart().grid.lineCount(), 1) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(v->Label3->text(), "$100.00");

    // Return on the empty code box opens the payment panel; paying 100 matches the total shown.
    QTest::keyClick(v->Edit1, Qt::Key_Return);
    ASSERT_TRUE(v->GroupBox1->isVisible());
    QTest::keyClicks(v->GroupBox1->Edit3, "100");
    v->GroupBox1->BitBtn1->click();

    // An empty message list means that neither the sale nor the sending had anything to report.
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    // The movement's Id is the link between the records: the ledger row of note 1001, the stored
    // response and the transaction number sent must all carry it.
    const int movimiento = db.scalar("SELECT Id FROM Tbl_Rec_Movimientos").toInt();
    EXPECT_EQ(db.scalar("SELECT Nota FROM Tbl_Rec_Movimientos").toInt(), 1001);
    EXPECT_EQ(db.scalar("SELECT Movimiento FROM tbl_app_kardex WHERE Saldo = 1001").toInt(), movimiento);
    EXPECT_EQ(
        db.scalar("SELECT ResponseCode FROM Tbl_Rec_Respuestas WHERE Movimiento = :m", {{"m", movimiento}}).toString(),
        "000");
    const auto sent = provider.calls("DoTransaction");
    // Exactly one request may go out, since a second would mean the top-up was sent twice.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(morva::test::fieldsOf(sent[0].body, "transactionRequest").back(),
              "PosTransactionId=" + std::to_string(movimiento));
    // The child windows close first, while the sink that the sales screen points to still exists.
    main.mdiArea()->closeAllSubWindows();
    main.close();
}

MORVA_ON_BOTH_ENGINES(TopUpSaleEndToEnd);

}  // namespace
}  // namespace morva::sales::test
