/*
 * Checks how a captured movement is sent to its platform and what remains of the answer.
 * DoTransaction goes out first, and CheckTransaction is asked only if no answer came. An answer
 * ends up in Tbl_Rec_Respuestas, and refusals or a lost connection are told to the cashier. The
 * movement's Servicio column picks the provider and the account, so the tests script that provider
 * before sending. They enter through AfterSalesService or directly through TopUpTransmission.
 */
#include <gtest/gtest.h>

#include "pos/aftersales/AfterSalesService.h"
#include "pos/aftersales/tests/TopUpFixture.h"
#include "pos/aftersales/topups/TopUpTransmission.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

using morva::test::Reply;

// Shared by the sending and the checking test, since both end in the same words when nothing
// answers. It contains the movement's number, 77.
const QString kConnectionFailed = QStringLiteral(
    "Fallo de conexión. No se pudo hacer la aplicación del movimiento No. 77 por favor revísalo y reinténtalo en el "
    "registro de movimientos, gracias!");

class TopUpTransmissionTest : public TopUpTest {
protected:
    void SetUpWithDatabase() override {
        TopUpTest::SetUpWithDatabase();
        // The Id is fixed here instead of assigned, because the messages and the PosTransactionId
        // sent to the provider contain it.
        ctx->cnn().insert("Tbl_Rec_Movimientos", {{"Id", 77},
                                                  {"IdProducto", 1001},
                                                  {"Servicio", 1},
                                                  {"Monto", 100},
                                                  {"Referencia1", "5512345678"},
                                                  {"Referencia2", ""},
                                                  {"Referencia3", ""},
                                                  {"Nombre", "Recarga Telcel 100"},
                                                  {"Status", "Capturada"},
                                                  {"Usuario", 2}});
        messages.texts.clear();
    }
    // A new object on every call, so what one call leaves for the next is in the database.
    topups::TopUpTransmission transmission() { return topups::TopUpTransmission(*ctx, nullptr); }
};

TEST_P(TopUpTransmissionTest, ApprovedMovementIsStoredOnceAndUpdatedWhenSentAgain) {
    // The replies are used in order, one per sending. The second carries no date.
    first->answer("DoTransaction",
                  {{first->transaction("DoTransaction", "000", "Aprobada", 555, "2024-05-17T10:31:05")},
                   {first->transaction("DoTransaction", "000", "Aprobada", 556)}});
    // The service takes the main window by reference, so the window has to exist first.
    openMainWindow(2);
    AfterSalesService service(*ctx, *main);
    const core::TopUpAnswer answer = service.AplicaRecargasServicios(77);

    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.ResponseCode, "000");
    EXPECT_EQ(answer.TransactionId, "555");
    EXPECT_EQ(answer.ProviderAuthorization, "AUT-555");
    EXPECT_EQ(answer.LegalInformation, "Legal");
    // Platform 1 keeps the provider's own date, with the T of the reply gone.
    EXPECT_EQ(answers(77), QStringList{"000|555|2024-05-17 10:31:05"});
    const auto sent = first->calls("DoTransaction");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(fieldsOf(sent[0].body, "transactionRequest"),
              (std::vector<std::string>{"ProductId=1001", "ClientId=10", "StoreId=20", "PosId=30", "ClerkCode=9999",
                                        "Amount=100", "Reference1=5512345678",
                                        "Reference2=", "Reference3=", "PosTransactionId=77"}));
    // An answered transaction needs no check afterwards.
    EXPECT_TRUE(first->calls("CheckTransaction").empty());

    service.AplicaRecargasServicios(77);
    // Sending again replaces the stored answer: there is still one row, 555 became 556, and the
    // old date is gone because the new reply had none.
    EXPECT_EQ(answers(77), QStringList{"000|556|"});
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

TEST_P(TopUpTransmissionTest, TimedOutTransactionIsAnsweredByTheFirstCheck) {
    // The limit is one second while the reply takes 1.5, so the client gives up first. The late
    // answer with TransactionId 1 must not be stored.
    ctx->conf().Rec_TimeOutServ1 = "1";
    first->answer("DoTransaction",
                  {{first->transaction("DoTransaction", "000", "Tarde", 1), 200, std::chrono::milliseconds(1500)}});
    first->answer("CheckTransaction", {{first->transaction("CheckTransaction", "000", "Aprobada", 555)}});
    transmission().AplicaRecargasServicios(77);

    EXPECT_EQ(answers(77), QStringList{"000|555|"});
    // The first check that is answered ends the asking.
    EXPECT_EQ(first->calls("CheckTransaction").size(), 1u);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

// The transaction goes out once and only the check is repeated, since a provider that stayed
// silent may still have carried it out and a second sending could charge twice.
TEST_P(TopUpTransmissionTest, NoAnswerAfterSevenChecksStoresNothing) {
    first->refuse("DoTransaction");
    first->refuse("CheckTransaction");
    openMainWindow(2);
    const core::TopUpAnswer answer = AfterSalesService(*ctx, *main).AplicaRecargasServicios(77);

    EXPECT_FALSE(answer.answered);
    EXPECT_EQ(first->calls("DoTransaction").size(), 1u);
    EXPECT_EQ(first->calls("CheckTransaction").size(), 7u);
    EXPECT_EQ(messages.texts, QStringList{kConnectionFailed});
    // With no answer there is nothing to store, and the message leaves the cashier to try again.
    EXPECT_TRUE(answers(77).isEmpty());
}

TEST_P(TopUpTransmissionTest, RefusalsAreToldAndStored) {
    // Code 130 asks for the cashier's key to be changed, another refusal such as 05 gets the
    // general wording, and 000 says nothing even though the reply carries the same text.
    struct Case {
        int servicio;
        const char* code;
        const char* message;
        const char* stored;
    } cases[] = {
        {1, "130",
         "No se pudo realizar la transacción: Clave inválida, por favor cambia la clave del cajero y "
         "reinténtalo en el registro de movimientos, gracias!",
         "130|9|2024-05-17 10:31:05"},
        {1, "05",
         "No se pudo realizar la transacción: Clave inválida, por favor revísalo y reinténtalo en el registro "
         "de movimientos, gracias!",
         "05|9|2024-05-17 10:31:05"},
        // platform 2 keeps the local time of storing
        {2, "000", nullptr, "000|9|2024-05-17 10:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        messages.texts.clear();
        // The same movement serves all cases. Its answer is overwritten each time, which is why
        // exactly one row is expected after every round.
        ctx->cnn().exec("UPDATE Tbl_Rec_Movimientos SET Servicio = :s WHERE Id = 77", {{"s", c.servicio}});
        FakeTopUpProvider& provider = c.servicio == 1 ? *first : *second;
        provider.answer("DoTransaction",
                        {{provider.transaction("DoTransaction", c.code, "Clave inválida", 9, "2024-05-17T10:31:05")}});
        transmission().AplicaRecargasServicios(77);
        EXPECT_EQ(messages.texts, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        // The provider says 10:31:05 in all cases. For platform 2 the stored 10:30:00 is the time
        // of the test clock instead.
        EXPECT_EQ(answers(77), QStringList{c.stored});
    }
    // Position 1 of the request is ClientId, and 11 proves that the second platform's account was
    // used.
    EXPECT_EQ(fieldsOf(second->calls("DoTransaction").at(0).body, "transactionRequest").at(1), "ClientId=11");
}

// The platforms differ on code 05: it is no approval on either, but platform 1 stays silent about
// it while platform 2 tells the cashier.
TEST_P(TopUpTransmissionTest, CheckApprovesByEachPlatformsRule) {
    struct Case {
        int servicio;
        const char* code;
        bool approved;
        bool told;
    } cases[] = {{1, "000", true, false},
                 {1, "05", false, false},
                 {1, "130", false, true},
                 {2, "000", true, false},
                 {2, "05", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.servicio) + c.code);
        messages.texts.clear();
        ctx->cnn().exec("UPDATE Tbl_Rec_Movimientos SET Servicio = :s WHERE Id = 77", {{"s", c.servicio}});
        FakeTopUpProvider& provider = c.servicio == 1 ? *first : *second;
        provider.answer("CheckTransaction", {{provider.transaction("CheckTransaction", c.code, "Motivo", 4)}});
        EXPECT_EQ(transmission().ChecaRecargasServicios(77), c.approved);
        EXPECT_EQ(messages.texts.size(), c.told ? 1 : 0);
        // The answer is stored whether or not it approves. The replies have no date, hence the
        // empty last part.
        EXPECT_EQ(answers(77), QStringList{QString::fromLatin1(c.code) + "|4|"});
    }
    // Without any answer the check counts as not approved and reports the lost connection.
    first->refuse("CheckTransaction");
    ctx->cnn().exec("UPDATE Tbl_Rec_Movimientos SET Servicio = 1 WHERE Id = 77");
    messages.texts.clear();
    EXPECT_FALSE(transmission().ChecaRecargasServicios(77));
    EXPECT_EQ(messages.texts, QStringList{kConnectionFailed});
    // Checking must never start a transaction, whatever the outcome.
    EXPECT_TRUE(first->calls("DoTransaction").empty());
}

// "20a" begins with digits but is no whole number. All accounts have to be converted before the
// first request, so the provider sees nothing.
TEST_P(TopUpTransmissionTest, AnAccountThatIsNoNumberStopsBeforeSending) {
    ctx->conf().Rec_TiendaIdServ1 = "20a";
    EXPECT_THROW(transmission().AplicaRecargasServicios(77), topups::AccountError);
    EXPECT_TRUE(first->service.seen().empty());
}

MORVA_ON_BOTH_ENGINES(TopUpTransmissionTest);

}  // namespace
}  // namespace morva::aftersales::test
