/*
 * Drives the SOAP client against a fake provider and checks both what goes out (field order,
 * action header, content type) and how replies and failures come back. The client tests queue
 * replies per operation on the provider, build a ServiceSoap from platformOf(provider), call it
 * and then read the recorded requests. WSDLs that were read stay cached outside the client objects
 * until forgetWsdls() is called, so the fixture clears them first. The plain TESTs at the end need
 * no provider; they cover number parsing, the product document and the progress line.
 */
#include <gtest/gtest.h>

#include "pos/aftersales/tests/TopUpFixture.h"
#include "pos/aftersales/topups/CatalogueDownload.h"
#include "pos/aftersales/topups/ServiceSoap.h"

namespace morva::aftersales::test {
namespace {

using topups::ServiceError;
using topups::ServiceSoap;

class ServiceSoapTest : public ::testing::Test {
protected:
    // Without this, a count of WSDL reads, or a call that must fail while reading one, would
    // depend on which tests ran before.
    void SetUp() override { topups::forgetWsdls(); }
    // "Bancos" cannot be derived from the operation's name, so the client has to take it from the
    // WSDL.
    FakeTopUpProvider provider{{{"GetAvailableBanks", "Bancos"}}};
};

TEST_F(ServiceSoapTest, TransactionRequestCarriesItsFieldsInOrderWithTheOperationsAction) {
    provider.answer("DoTransaction",
                    {{provider.transaction("DoTransaction", "000", "Aprobada", 555, "2024-05-17T10:31:05")}});
    // Filled by position, so the values follow the member order of TransactionRequest: 1001
    // becomes ProductId and the closing 77 becomes PosTransactionId.
    topups::TransactionRequest request{1001, 10, 20, 30, "9999", 100, "5512345678", "", "", 77};
    const topups::TransactionResponse answer = ServiceSoap(platformOf(provider)).DoTransaction(request);

    EXPECT_EQ(answer.ResponseCode, "000");
    EXPECT_EQ(answer.TransactionId, 555);
    EXPECT_EQ(answer.TransactionDate, "2024-05-17T10:31:05");
    EXPECT_EQ(answer.ProviderAuthorization, "AUT-555");
    const auto calls = provider.calls("DoTransaction");
    // Fatal on purpose, because calls[0] is indexed right after and would be undefined on an empty
    // list.
    ASSERT_EQ(calls.size(), 1u);
    // The quotes belong to the header value: SOAP 1.1 sends the action as a quoted URI.
    EXPECT_EQ(calls[0].soapAction, "\"http://rpm.test/ws/DoTransaction\"");
    EXPECT_EQ(calls[0].contentType, "text/xml; charset=utf-8");
    // The whole list is compared, so order counts too. Reference2 and Reference3 are empty
    // strings, which are values and still get an element.
    EXPECT_EQ(fieldsOf(calls[0].body, "transactionRequest"),
              (std::vector<std::string>{"ProductId=1001", "ClientId=10", "StoreId=20", "PosId=30", "ClerkCode=9999",
                                        "Amount=100", "Reference1=5512345678",
                                        "Reference2=", "Reference3=", "PosTransactionId=77"}));
}

TEST_F(ServiceSoapTest, UnsetTextIsLeftOutAndNumbersAlwaysWritten) {
    // The result is an XML document escaped as text inside the reply. The client has to unescape
    // it exactly once for the markup expected below to come back.
    provider.answer("GetAllBalances", {{provider.result("GetAllBalances", "&lt;ArrayOfAccountBalance/&gt;")}});
    const std::string balances = ServiceSoap(platformOf(provider)).GetAllBalances({0, 20, 30, std::nullopt});
    EXPECT_EQ(balances, "<ArrayOfAccountBalance/>");
    // ClientId=0 shows that zero is not taken for "missing", while the nullopt passed as fourth
    // value produces no element at all.
    EXPECT_EQ(fieldsOf(provider.calls("GetAllBalances").at(0).body, "credentials"),
              (std::vector<std::string>{"ClientId=0", "StoreId=20", "PosId=30"}));
}

TEST_F(ServiceSoapTest, WrapperNamesComeFromTheWsdlReadOnce) {
    // A single queued reply serves both calls below, so the fake goes on giving its last reply.
    provider.answer("GetAvailableBanks",
                    {{provider.result("GetAvailableBanks", "<string>Banamex</string><string>BBVA</string>")}});
    const ServiceSoap soap(platformOf(provider));
    EXPECT_EQ(soap.GetAvailableBanks(), (std::vector<std::string>{"Banamex", "BBVA"}));
    EXPECT_EQ(soap.GetAvailableBanks().size(), 2u);
    EXPECT_EQ(provider.service.reads(FakeTopUpProvider::kPath), 1);
}

TEST_F(ServiceSoapTest, EveryFailureIsAFailedCall) {
    const std::string fault =
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
        "<faultcode>soap:Server</faultcode><faultstring>Error interno</faultstring></soap:Fault></soap:Body>"
        "</soap:Envelope>";
    // Used up in order by the loop: a SOAP fault with status 500, an empty body with 503, and a
    // page that is no SOAP with 200. The last one shows that a good HTTP status alone does not
    // make a call succeed.
    provider.answer("GetAvailableCarriers", {{fault, 500}, {"", 503}, {"<html>no</html>", 200}});
    const ServiceSoap soap(platformOf(provider));
    for (int i = 0; i < 3; ++i) EXPECT_THROW(soap.GetAvailableCarriers(), ServiceError) << i;

    topups::Platform nowhere = platformOf(provider);
    // The changed address forces a new WSDL read, which fails before the still valid endpoint is
    // used.
    nowhere.wsdl = "https://127.0.0.1:1/Service.asmx?WSDL";
    EXPECT_THROW(ServiceSoap(nowhere).GetAvailableCarriers(), ServiceError);

    topups::Platform late = platformOf(provider);
    late.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    // With the cache empty, the expired deadline already applies to the WSDL read and not just to
    // the operation itself.
    topups::forgetWsdls();
    EXPECT_THROW(ServiceSoap(late).GetAvailableCarriers(), ServiceError);
    // Still the three calls of the loop: neither the unreachable WSDL nor the expired deadline let
    // a request for the operation out.
    EXPECT_EQ(provider.calls("GetAvailableCarriers").size(), 3u);
}

TEST(AccountNumber, OnlyWholeNumbersPass) {
    EXPECT_EQ(topups::accountNumber("10"), 10);
    EXPECT_EQ(topups::accountNumber("-3"), -3);
    EXPECT_EQ(topups::accountNumber64("9876543210"), 9876543210LL);
    // Spaces are not trimmed and trailing characters are not ignored. 9876543210 is a whole number
    // but exceeds the 32-bit maximum of 2147483647, so only the 64-bit variant above accepts it.
    for (const char* bad : {"", " 10", "10 ", "1a", "1.5", "9876543210"})
        EXPECT_THROW(topups::accountNumber(bad), topups::AccountError) << bad;
}

TEST(ProductsDocument, MapsEachProductAndRefusesAnEmptyNumber) {
    const std::string product =
        "<Product><ProductId>1001</ProductId><ProductName>Recarga Telcel 100</ProductName>"
        "<Reference1>Teléfono</Reference1><Reference2/><LenghtRef1>10</LenghtRef1><OrderPriority>2</OrderPriority>"
        "<ExtraChargeEndClient>5.5</ExtraChargeEndClient><Amount>100</Amount>"
        "<FixedClientCommission>3.25</FixedClientCommission><CategoryId>1</CategoryId>"
        "<LegalInformation>Sin devoluciones</LegalInformation><CarrierId>7</CarrierId>"
        "<CarrierName>Telcel</CarrierName><Info1>Ver info</Info1><Unknown>x</Unknown></Product>";
    // The second argument does not come from the document; it is copied into each row as Service.
    // The bare Product element still yields a row, with Id 0, instead of being skipped.
    const auto products = topups::readProducts("<ArrayOfProduct>" + product + "<Product/></ArrayOfProduct>", 2);
    ASSERT_EQ(products.size(), 2u);
    const topups::ProductRow& p = products[0];
    EXPECT_EQ(p.Id, 1001);
    EXPECT_EQ(p.Nombre, "Recarga Telcel 100");
    EXPECT_EQ(p.Referencia1, "Teléfono");
    EXPECT_EQ(p.TamRef1, 10);
    // The document has no length element for the second reference, and an absent number reads as
    // 0.
    EXPECT_EQ(p.TamRef2, 0);
    EXPECT_EQ(p.OrderDePrioridad, 2);
    EXPECT_EQ(p.CargosExtrasClientes, 5.5);
    EXPECT_EQ(p.Monto, 100);
    EXPECT_EQ(p.Comision, 3.25);
    EXPECT_EQ(p.Legal, "Sin devoluciones");
    EXPECT_EQ(p.CarrierId, 7);
    EXPECT_EQ(p.CarrierNombre, "Telcel");
    EXPECT_EQ(p.Info1, "Ver info");
    EXPECT_EQ(p.Service, 2);
    EXPECT_EQ(products[1].Id, 0);
    EXPECT_TRUE(topups::readProducts("<ArrayOfProduct/>", 1).empty());

    // Unlike an absent number, one that is present but empty, or that holds text, makes the whole
    // read throw.
    for (const char* bad : {"<Amount/>", "<ProductId></ProductId>", "<LenghtRef1>diez</LenghtRef1>"})
        EXPECT_ANY_THROW(
            topups::readProducts(std::string("<ArrayOfProduct><Product>") + bad + "</Product></ArrayOfProduct>", 1))
            << bad;
}

TEST(ProgressDotsLine, IsEmptiedOncePastFifty) {
    topups::ProgressDots dots;
    // The line may grow to 51 dots. The 52nd add finds it past fifty, empties it first and leaves
    // a single dot.
    for (int i = 0; i < 51; ++i) dots.add();
    EXPECT_EQ(dots.line().size(), 51);
    dots.add();
    EXPECT_EQ(dots.line(), ".");
}

}  // namespace
}  // namespace morva::aftersales::test
