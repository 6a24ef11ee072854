/*
 * Drives the settings screen for top-ups and service payments through its own widgets, with two
 * scripted providers and a real database behind it. The fixture opens the main window and triggers
 * the menu action, so a test body starts with the screen open and its first notice already
 * recorded. From there a test scripts the provider's answers, clicks a button, and compares the
 * message boxes, the stored configuration rows, the settings in memory and the requests the
 * provider received. Answers have to be scripted before the click that uses them, and the message
 * list is cleared wherever a check covers the whole list.
 */
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QSqlQuery>

#include "common/CurlHandle.h"
#include "common/IniFile.h"
#include "common/LazyLibrary.h"
#include "common/SecretBox.h"
#include "pos/aftersales/AfterSalesModule.h"
#include "pos/aftersales/tests/TopUpFixture.h"
#include "pos/aftersales/topups/ConfRecargasyServicios.h"
#include "pos/aftersales/topups/TopUpTexts.h"
#include "pos/core/WallpaperArea.h"
#include "schema/Database.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/HiddenLibrary.h"

namespace morva::aftersales::test {
namespace {

using topups::TFrmConfRecargasyServicios;

// Compared as a whole string, so a change in the screen's wording has to be repeated here. It is
// expected once on opening and once more when the switch is turned back on.
const QString kNotice = QStringLiteral(
    "NOTA IMPORTANTE: El servicio de pago de recargas electrónicas y servicios, son responsabilidad total de Tiempo "
    "Real Movil, y Morva México NO tiene injerencia o responsabilidad alguna en cualquiera de las transacciones "
    "realizadas por medio de la función de Recargas y Servicios, ya que sólo somos el proveedor del medio de captura, "
    "envío y recepción de transacciones.");

// The fixture keeps a bare pointer to a screen that lives inside the main window's sub window.
// After closeChildren() that pointer must not be used again.
class ConfRecargasScreenTest : public TopUpTest {
protected:
    // Permissions and carriers are stored before the main window opens, so the window and the
    // screen find them when they load. The loop adds 322 to 333 to the starting 321, which gives
    // user 2 thirteen module numbers.
    void SetUpWithDatabase() override {
        TopUpTest::SetUpWithDatabase();
        registerAfterSalesModule(modules);
        QList<int> all{321};
        for (int m = 322; m <= 333; ++m) all << m;
        grant(2, all);
        carrier(7, 1, "Telcel");
        carrier(3, 2, "CFE");
        openMainWindow(2);
        main->action("AcConfRecargasyServicios")->trigger();
        screen = qobject_cast<TFrmConfRecargasyServicios*>(main->mdiArea()->activeSubWindow()->widget());
        // The cast gives null when the active sub window holds some other widget. The fatal form
        // leaves this function at once, so the next line does not write through a null pointer.
        ASSERT_NE(screen, nullptr);
        // Replaces the password dialog, which would otherwise wait for a person. Replies come from
        // the front of typed in the order they were listed, and once the list runs out the answer
        // is an empty string.
        screen->askSecret = [this](const QString& prompt) {
            prompts << prompt;
            return typed.isEmpty() ? QString() : typed.takeFirst();
        };
    }
    // Reads the table itself rather than ctx->conf(), so a test can tell a value that was stored
    // from one that changed in memory alone.
    QString row(int id) {
        return ctx->cnn().scalar("SELECT Valor FROM tbl_app_configuracion WHERE Id = :id", {{"id", id}}).toString();
    }
    // A cell without an item yields an empty string, so a missing value shows up as a failed
    // comparison instead of a crash.
    QString cell(QTableWidget* grid, int r, int c) { return grid->item(r, c) ? grid->item(r, c)->text() : QString(); }

    TFrmConfRecargasyServicios* screen = nullptr;
    // Neither list is emptied between steps of a test. Prompts from an earlier attempt stay at the
    // front, and a later check has to skip them.
    QStringList prompts, typed;
};

// Follows the switch from on to off and on again, then the help link, then a second trigger of the
// same menu action.
TEST_P(ConfRecargasScreenTest, OpensOnceWithTheNoticeAndTheSwitchWritesItsRow) {
    EXPECT_TRUE(main->windowOf("TFrmConfRecargasyServicios"));
    EXPECT_EQ(messages.texts, QStringList{kNotice});
    EXPECT_EQ(row(182), "1");
    EXPECT_TRUE(screen->ChkActivar->isChecked());
    EXPECT_EQ(screen->TRMIdCliente->text(), "10");
    EXPECT_EQ(screen->TRMCodigoCajero->echoMode(), QLineEdit::Password);
    EXPECT_EQ(screen->TxtProveedor->count(), 2);
    // Maps a position in the provider box to its platform number. Entry 0 belongs to platform 2
    // and entry 1 to platform 1, which is why later tests pick index 1 to reach the first
    // provider.
    EXPECT_EQ(screen->IndiceProveedores, (QList<int>{2, 1}));
    EXPECT_TRUE(screen->tabs->isTabEnabled(screen->tabs->indexOf(screen->historyTab)));

    // Switching off writes "0" to row 182, mirrors it in the settings in memory and disables the
    // history tab.
    screen->ChkActivar->click();
    EXPECT_EQ(row(182), "0");
    EXPECT_EQ(ctx->conf().ConfRecargas, "0");
    EXPECT_FALSE(screen->tabs->isTabEnabled(screen->tabs->indexOf(screen->historyTab)));
    screen->ChkActivar->click();
    // One notice dates from opening the screen and the other from this second click, so switching
    // off added none.
    EXPECT_EQ(messages.texts.count(kNotice), 2);

    // The address is written after the screen was opened, so finding it below means the link reads
    // the settings file when it is clicked and not when the screen is built.
    IniFile ini(ctx->installation().settingsFile().toStdString(), IniFile::Encoding::Utf8);
    ini.writeString("Recargas", "Ayuda", "https://ayuda.example/pagos");
    QString opened;
    // Stands in for the browser. The "#" carried by the link is not the address; the one from the
    // file is passed here.
    screen->openLink = [&](const QString& address) { opened = address; };
    emit screen->helpLink->linkActivated("#");
    EXPECT_EQ(opened, "https://ayuda.example/pagos");

    // Triggering the action again must reuse the open window, so the count of sub windows stays at
    // one.
    main->action("AcConfRecargasyServicios")->trigger();
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    closeChildren();
    EXPECT_FALSE(main->windowOf("TFrmConfRecargasyServicios"));
}

TEST_P(ConfRecargasScreenTest, AccountIsStoredOnlyWhenValidWithTheCashierCodeSealed) {
    // The two answers are used up in order: the first click is refused and the second, with the
    // same data in the boxes, is accepted.
    first->answer("ValidateCredentials",
                  {{first->result("ValidateCredentials", "false")}, {first->result("ValidateCredentials", "true")}});
    messages.texts.clear();
    screen->TRMIdCliente->setText("40");
    screen->TRMCodigoCajero->setText("9999");
    screen->BtnGuardaryValidar1->click();
    EXPECT_EQ(messages.texts, QStringList{"Credenciales NO Válidas! No se guardó la información."});
    // A refused account leaves the stored client number as it was, here still empty.
    EXPECT_EQ(row(183), "");

    screen->BtnGuardaryValidar1->click();
    EXPECT_EQ(messages.texts.last(), "Credenciales Válidas y Guardadas");
    // Rows 183, 185 and 187 hold the first provider's client, store and point of sale numbers. 40
    // was typed by the test, while 20 and 30 were already on the screen.
    EXPECT_EQ((QStringList{row(183), row(185), row(187)}), (QStringList{"40", "20", "30"}));
    // The cashier code is sealed in the table but stays readable in ctx->conf(), because requests
    // to the provider carry it in plain form.
    EXPECT_FALSE(row(189).contains("9999"));
    EXPECT_TRUE(SecretBox::isSealed(row(189).toStdString()));
    EXPECT_EQ(ctx->conf().Rec_CajeroCodigoServ1, "9999");
    EXPECT_EQ(ctx->conf().Rec_ClienteIdServ1, "40");
    // Index 1 is the accepted attempt; index 0 is the refused one before it.
    EXPECT_EQ(fieldsOf(first->calls("ValidateCredentials").at(1).body, "credentials"),
              (std::vector<std::string>{"ClientId=40", "StoreId=20", "PosId=30", "ClerkCode=9999"}));

    // An empty client number means the account is to be removed, so the button asks the provider
    // nothing. The client row is emptied while the store number in row 186 keeps its 21.
    screen->CVIdCliente->clear();
    screen->BtnGuardarYValidar2->click();
    EXPECT_EQ(messages.texts.last(), "Las credenciales han sido eliminadas y ya no se usará el servicio, gracias!");
    EXPECT_TRUE(second->service.seen().empty());
    EXPECT_EQ(row(184), "");
    EXPECT_EQ(row(186), "21");
    EXPECT_TRUE(ctx->conf().Rec_ClienteIdServ2.isEmpty());
}

// Changing the code takes two provider calls: the change itself, then a validation with the new
// code. Once the first is accepted the provider knows the new code alone, so it must be kept
// locally even if the second call fails.
TEST_P(ConfRecargasScreenTest, AcceptedCodeChangeIsKeptEvenWhenTheValidationFails) {
    first->answer("ChangeClerkCode", {{first->transaction("ChangeClerkCode", "000", "Cambiado")}});
    first->answer("ValidateCredentials", {{"", 503}});
    messages.texts.clear();
    // Old code, new code, new code repeated. 1234 and 1235 differ, so the attempt ends before a
    // request is made and the scripted answer is still there for the next one.
    typed = {"9999", "1234", "1235"};
    screen->BtnCambiar1->click();
    EXPECT_EQ(messages.texts, QStringList{"Las contraseñas no coinciden, intenta de nuevo por favor"});
    EXPECT_TRUE(first->calls("ChangeClerkCode").empty());

    messages.texts.clear();
    typed = {"9999", "1234", "1234"};
    screen->BtnCambiar1->click();
    // Skips the three prompts of the mismatched attempt, leaving those of this one.
    EXPECT_EQ(prompts.mid(3),
              (QStringList{"Contraseña Anterior:", "Contraseña Nueva:", "Captura de nuevo la contraseña nueva:"}));
    EXPECT_EQ(fieldsOf(first->calls("ChangeClerkCode").at(0).body, "ChangeClerkCode"),
              (std::vector<std::string>{"ClientId=10", "StoreId=20", "Clerk_Old=9999", "Clerk_New=1234"}));
    // The change succeeds, then the 503 on validation produces the last two boxes. The checks that
    // follow find 1234 in the box, in memory and sealed in row 189 all the same.
    EXPECT_EQ(messages.texts,
              (QStringList{"El código ha sido cambiado correctamente", "No se pudo contactar al servidor, lo siento!",
                           "Credenciales NO Válidas! No se guardó la información."}));
    EXPECT_EQ(screen->TRMCodigoCajero->text(), "1234");
    EXPECT_EQ(ctx->conf().Rec_CajeroCodigoServ1, "1234");
    EXPECT_TRUE(SecretBox::isSealed(row(189).toStdString()));

    // A response code other than "000" counts as a refusal. The provider's own text is shown after
    // "Error: " and the previous code, 1234, stays in use.
    first->answer("ChangeClerkCode", {{first->transaction("ChangeClerkCode", "12", "Clave anterior errónea")}});
    messages.texts.clear();
    typed = {"1", "2", "2"};
    screen->BtnCambiar1->click();
    EXPECT_EQ(messages.texts, (QStringList{"Error: Clave anterior errónea",
                                           "El código NO se guardo correctamente, por favor inténtalo de nuevo, "
                                           "gracias!"}));
    EXPECT_EQ(ctx->conf().Rec_CajeroCodigoServ1, "1234");
}

// Covers a payment report from the empty form to the row kept in the history. The bank and method
// lists come from the provider, so they must be fetched before an entry can be selected.
TEST_P(ConfRecargasScreenTest, PaymentReportIsSentAndKept) {
    first->answer("GetAvailableBanks", {{first->result("GetAvailableBanks", "<string>Banamex</string>")}});
    first->answer("GetAvailablePaymentMethods",
                  {{first->result("GetAvailablePaymentMethods", "<string>Depósito</string>")}});
    first->answer("SubmitPayNotification", {{first->result("SubmitPayNotification",
                                                           "<ResponseCode>000</ResponseCode><PaymentId>P-9</PaymentId>"
                                                           "<ResponseMessage>Recibido</ResponseMessage>"
                                                           "<OtherInfo>ok</OtherInfo>")}});
    messages.texts.clear();
    // With the form still empty the click ends in one message and no request.
    screen->sendButton->click();
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(first->calls("SubmitPayNotification").empty());

    screen->banksButton->click();
    // Names are written with a trailing comma and space, and the banks are parted from the methods
    // by two dashes. One bank and one method therefore give this odd-looking text.
    EXPECT_EQ(messages.texts.last(), "Banamex,  -- Depósito, ");
    screen->TxtMonto->setText("1500");
    screen->TxtReferencia->setText("F-77");
    screen->TxtCuenta->setText("4321");
    screen->CmbBancos->setCurrentIndex(0);
    screen->CmbMetodos->setCurrentIndex(0);
    screen->TxtProveedor->setCurrentIndex(1);  // Telcel, platform 1
    screen->sendButton->click();

    EXPECT_EQ(messages.texts.last(),
              "El pago se reportó correctamente, recuerda que el proveedor tarda un par de horas "
              "en confirmar el pago ok. Gracias!");
    // The helper lists the fields in the order they were sent, so order counts as well as content.
    // The date travels as yyyyMMdd, 17 May 2024 becoming 20240517.
    EXPECT_EQ(fieldsOf(first->calls("SubmitPayNotification").at(0).body, "SubmitPayNotification"),
              (std::vector<std::string>{"clientId=10", "storeId=20", "clerkCode=9999", "amount=1500", "bank=Banamex",
                                        "documentNumber=F-77", "documentDateyyyyMMdd=20240517",
                                        "originAccountNumber=4321", "paymentMethod=Depósito", "carriername=Telcel"}));
    QSqlQuery q = ctx->cnn().exec(
        "SELECT Status, \"Mensaje Status\", Monto, ProveedorDesc FROM Tbl_Rec_HistorialPagos");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Enviado");
    // Built from PaymentId and OtherInfo in the answer; the ResponseMessage "Recibido" does not
    // appear in it.
    EXPECT_EQ(q.value(1).toString(), "Id Reporte Pago: P-9 - ok");
    EXPECT_EQ(q.value(2).toDouble(), 1500);
    EXPECT_EQ(q.value(3).toString(), "Telcel");
    EXPECT_EQ(screen->paymentsGrid->rowCount(), 1);
    EXPECT_EQ(cell(screen->paymentsGrid, 0, 1), "$1,500.00");
    // A successful report clears the form, so a second click would meet empty boxes and be turned
    // away as at the start of the test.
    EXPECT_TRUE(screen->TxtMonto->text().isEmpty());
    EXPECT_EQ(screen->TxtProveedor->currentIndex(), -1);
}

// A retry first asks the provider what became of the movement and sends it again if it was not
// approved. Movements whose Nota is 0 have not been paid and are turned away before either call.
TEST_P(ConfRecargasScreenTest, RetryChecksThenSendsOnlyPaidMovements) {
    const int unpaid = movement(1001, 100, "5512345678");
    const int paid = movement(1001, 50, "5587654321");
    ctx->cnn().exec("UPDATE Tbl_Rec_Movimientos SET Nota = 0 WHERE Id = :id", {{"id", unpaid}});
    ctx->cnn().exec("UPDATE Tbl_Rec_Movimientos SET Nota = 15 WHERE Id = :id", {{"id", paid}});
    first->answer("CheckTransaction", {{first->transaction("CheckTransaction", "05", "Pendiente", 8)}});
    first->answer("DoTransaction", {{first->transaction("DoTransaction", "000", "Aprobada", 9)}});
    screen->refreshButton->click();
    ASSERT_EQ(screen->historyGrid->rowCount(), 2);
    // The later movement is listed first, so row 0 is the paid one. Its number 5587654321 is
    // masked down to the last four digits.
    EXPECT_EQ(cell(screen->historyGrid, 0, 2), "******4321");
    EXPECT_EQ(cell(screen->historyGrid, 0, 4), "Cajero Uno");

    messages.texts.clear();
    // Row 1 is the unpaid movement: one message, and nothing reaches the provider.
    screen->historyGrid->setCurrentCell(1, 0);
    screen->retryButton->click();
    EXPECT_EQ(messages.texts, QStringList{"El movimiento no puede reintentarse por que no fue pagado, gracias!"});
    EXPECT_TRUE(first->service.seen().empty());

    screen->historyGrid->setCurrentCell(0, 0);
    screen->retryButton->click();
    // The check answers "05", still pending, so one send follows. Its "000" with number 9 is the
    // answer stored for the movement, not the 8 from the check.
    EXPECT_EQ(first->calls("CheckTransaction").size(), 1u);
    EXPECT_EQ(first->calls("DoTransaction").size(), 1u);
    EXPECT_EQ(answers(paid), QStringList{"000|9|"});
    EXPECT_EQ(cell(screen->historyGrid, 0, 6), "Aprobada");
    // The row stays selected after the grid shows the new status.
    EXPECT_EQ(screen->historyGrid->currentRow(), 0);
}

// Without a client number the second platform is left out, so its provider must receive no
// request.
TEST_P(ConfRecargasScreenTest, BalancesListThePlatformsCarriersUnderGlobal) {
    ctx->conf().Rec_ClienteIdServ2.clear();
    // The list arrives as escaped XML inside the result, so it has to be unescaped and parsed a
    // second time. The spaces around the provider name are part of the test data.
    first->answer("GetAllBalances",
                  {{first->result("GetAllBalances",
                                  "&lt;ArrayOfAccountBalance&gt;&lt;AccountBalance&gt;&lt;ProviderName&gt; Global "
                                  "&lt;/ProviderName&gt;&lt;Balance&gt;1234.5&lt;/Balance&gt;&lt;CarrierId&gt;0&lt;/"
                                  "CarrierId&gt;&lt;/AccountBalance&gt;&lt;/ArrayOfAccountBalance&gt;")}});
    screen->balancesButton->click();
    ASSERT_EQ(screen->SaldosGrid->rowCount(), 1);
    EXPECT_EQ(cell(screen->SaldosGrid, 0, 2), "$1,234.50");
    // The Global balance covers the carriers of platform 1, so the one registered for platform 2
    // is missing from this cell.
    EXPECT_EQ(cell(screen->SaldosGrid, 0, 4), "Telcel, ");
    EXPECT_TRUE(second->service.seen().empty());

    // From here the call itself fails, and the screen has to answer with a message instead of
    // balances.
    first->refuse("GetAllBalances");
    messages.texts.clear();
    screen->balancesButton->click();
    EXPECT_EQ(messages.texts, QStringList{"Error al mosmento de obtener los saldos, favor de checar la conexión de red "
                                          "e intentarlo de nuevo, gracias!"});
}

// Saving writes both the table and the settings in memory, and cancelling goes back to the last
// saved values. The 99 was typed but not saved, so the box returns to 45, not to what it held on
// opening.
TEST_P(ConfRecargasScreenTest, ExtraSettingsAreSavedAndRestored) {
    screen->showExtrasButton->click();
    EXPECT_FALSE(screen->extrasPanel->isHidden());
    screen->TxtTimeOut1->setText("45");
    screen->TxtWSDL2->setText("https://cv.example/Service.asmx?WSDL");
    screen->saveExtrasButton->click();
    EXPECT_EQ(row(193), "45");
    EXPECT_EQ(row(196), "https://cv.example/Service.asmx?WSDL");
    EXPECT_EQ(ctx->conf().Rec_TimeOutServ1, "45");
    EXPECT_EQ(messages.texts.last(), "Datos Guardados correctamente!");
    screen->TxtTimeOut1->setText("99");
    screen->cancelExtrasButton->click();
    EXPECT_EQ(screen->TxtTimeOut1->text(), "45");
    EXPECT_EQ(messages.texts.last(), "Datos Restaurados!");
}

// Reads the provider's own list of sales into a grid, then replaces the local carrier list with
// the one the provider offers.
TEST_P(ConfRecargasScreenTest, ProviderRecordAndCatalogueRefresh) {
    first->answer(
        "GetTransactionFromPeriod",
        {{first->result("GetTransactionFromPeriod",
                        "<TransactionsSales><TransactionId>555</TransactionId><ClientId>10</ClientId>"
                        "<PosId>30</PosId><TransactionDate>2024-05-17T10:31:05</TransactionDate>"
                        "<ProductName>Recarga Telcel 100</ProductName><CarrierName>Telcel</CarrierName>"
                        "<Amount>100</Amount><Authorization>A-1</Authorization><ResponseCode>000</ResponseCode>"
                        "<POSTransactionId>77</POSTransactionId><Reference1>5512345678</Reference1>"
                        "<CashierFirsName>Ana</CashierFirsName></TransactionsSales>")}});
    // No provider has been chosen yet, so this click sends nothing.
    screen->queryButton->click();
    EXPECT_TRUE(first->service.seen().empty());
    screen->CmbProveedores->setCurrentIndex(1);
    screen->queryButton->click();
    ASSERT_EQ(screen->MovimientosGrid->rowCount(), 1);
    EXPECT_EQ(screen->MovimientosGrid->horizontalHeaderItem(17)->text(), "Apellido Cajero");
    EXPECT_EQ(cell(screen->MovimientosGrid, 0, 1), "555");
    EXPECT_EQ(cell(screen->MovimientosGrid, 0, 4), "2024-05-17T10:31:05");
    // Values are shown as the provider sent them: the amount stays 100 without a currency format,
    // and the date keeps its T.
    EXPECT_EQ(cell(screen->MovimientosGrid, 0, 7), "100");
    EXPECT_EQ(cell(screen->MovimientosGrid, 0, 11), "77");
    EXPECT_EQ(cell(screen->MovimientosGrid, 0, 16), "Ana");
    // With the dates untouched the period starts and ends on the same day. The product category is
    // sent even though it is empty.
    EXPECT_EQ(fieldsOf(first->calls("GetTransactionFromPeriod").at(0).body, "GetTransactionFromPeriod"),
              (std::vector<std::string>{"dtStartyyyyMMdd=20240517", "dtEndyyyyMMdd=20240517", "clientId=10",
                                        "storeId=20", "posid=30", "productcategory="}));

    // Leaves the first platform as the one to load from. Its answer has one carrier and an empty
    // product list, and the two carriers from the fixture give way to that single entry.
    ctx->conf().Rec_WSDLServ2.clear();
    first->answer("GetAvailableCarriers", {{first->result("GetAvailableCarriers",
                                                          "<Carrier><CarrierId>9</CarrierId><CarrierName>Movistar"
                                                          "</CarrierName></Carrier>")}});
    first->answer("GetProductsByCarrier", {{first->result("GetProductsByCarrier", "&lt;ArrayOfProduct/&gt;")}});
    screen->BtnCargarProvProd->click();
    EXPECT_EQ(screen->TxtProveedor->count(), 1);
    EXPECT_EQ(screen->CmbProveedores->itemText(0), "Movistar");
}

// Without libcurl each call to the provider keeps its message, and its detail
// says which library did not open and why.
TEST_P(ConfRecargasScreenTest, WithoutLibcurlEachProviderCallKeepsItsMessageAndSaysWhy) {
    // The library is hidden in a process of its own, so the tests that share the parent process
    // keep a working one.
    morva::test::inFreshProcess([&] {
        // This has to come before the first provider call, while the library has not yet been
        // opened.
        curl::library().openAs(morva::test::kHiddenLibrary);
        const int paid = movement(1001, 50, "5587654321");
        ctx->cnn().exec("UPDATE Tbl_Rec_Movimientos SET Nota = 15 WHERE Id = :id", {{"id", paid}});
        screen->refreshButton->click();
        const auto say = [](const char* text) { return QString::fromUtf8(text); };
        const QString reason = QString::fromStdString(morva::test::kHiddenLibraryReason);
        // Pairs an expected message with the clicks that should cause it. The steps run in this
        // order on the same screen, and those that need a filled form fill it themselves.
        const std::vector<std::pair<QString, std::function<void()>>> calls = {
            {say(topups::texts::kUnreachable),
             [&] {
                 screen->TRMIdCliente->setText("40");
                 screen->TRMCodigoCajero->setText("9999");
                 screen->BtnGuardaryValidar1->click();
             }},
            {say(topups::texts::kBalancesFailed), [&] { screen->balancesButton->click(); }},
            {say(topups::texts::kPaymentNotSent),
             [&] {
                 // The lists are filled by hand because the button that loads them would need the
                 // provider too.
                 screen->CmbBancos->addItem("Banamex");
                 screen->CmbMetodos->addItem("Depósito");
                 screen->TxtMonto->setText("1500");
                 screen->TxtProveedor->setCurrentIndex(1);
                 screen->sendButton->click();
             }},
            {say(topups::texts::kConnectionFailed).arg(paid),
             [&] {
                 screen->historyGrid->setCurrentCell(0, 0);
                 screen->retryButton->click();
             }},
            {say(topups::texts::kCatalogueFailed), [&] { screen->BtnCargarProvProd->click(); }},
        };
        for (const auto& [message, call] : calls) {
            messages.texts.clear();
            messages.details.clear();
            call();
            // value(0) gives an empty string when no box was shown, so the check fails without
            // reading past the end of the list.
            EXPECT_EQ(messages.texts.value(0), message);
            // A retry that is not answered is sent again: two boxes, one cause.
            ASSERT_FALSE(messages.details.isEmpty()) << message.toStdString();
            // Expects the same reason as many times as there are details: two boxes are compared
            // with a list holding the reason twice.
            EXPECT_EQ(messages.details, QStringList(messages.details.size(), reason)) << message.toStdString();
        }
        EXPECT_TRUE(first->service.seen().empty());
    });
}

// The parameterised tests above run through this line, which gives the suite its database engines.
MORVA_ON_BOTH_ENGINES(ConfRecargasScreenTest);

}  // namespace
}  // namespace morva::aftersales::test
