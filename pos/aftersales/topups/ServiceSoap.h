#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The aggregator's top-up and bill-payment service, the same contract on both
// platforms: SOAP 1.1 document/literal over HTTPS. No Qt, no database.
namespace morva::aftersales::topups {

// A call that brought no usable answer: no connection, time-out, HTTP error,
// SOAP fault or an answer that does not read.
class ServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An account setting that is not a whole number; nothing was sent.
class AccountError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text field is written only when set (even to ""); numbers always.
using Text = std::optional<std::string>;

struct TransactionRequest {
    int ProductId = 0;
    int ClientId = 0;
    int StoreId = 0;
    int PosId = 0;
    Text ClerkCode;
    double Amount = 0;
    Text Reference1, Reference2, Reference3;
    int PosTransactionId = 0;
};

struct TransactionResponse {
    std::string ResponseCode;
    std::string ResponseMessage;
    int TransactionId = 0;
    std::string TransactionDate;  // its XML text; "" when absent
    std::string ProviderAuthorization;
    std::string LegalInformation;
    std::array<std::string, 6> AditionalInfo;  // AditionalInfo1..6
};

struct Credentials {
    int ClientId = 0;
    int StoreId = 0;
    int PosId = 0;
    Text ClerkCode;
};

struct PayNotification {
    Text clientId, storeId, clerkCode, amount, bank, documentNumber, documentDateyyyyMMdd, originAccountNumber,
        paymentMethod, carriername;
};

struct PayNotificationResult {
    std::string ResponseCode, PaymentId, ResponseMessage, OtherInfo;
};

struct Carrier {
    int CarrierId = 0;
    std::string CarrierName;
};

struct TransactionsSales {
    int TransactionId = 0;
    int ClientId = 0;
    int PosId = 0;
    std::string TransactionDate;
    std::string ProductName, CarrierName;
    float Amount = 0;
    float TotalCharge = 0;
    std::string Authorization, ResponseCode, InternalResponseMessage;
    int POSTransactionId = 0;
    std::string Reference1, Reference2, Reference3, StoreName, CashierFirsName, CashierLastName;
    float ClientUtility = 0;
    int StoreId = 0;
    int ProductCategoryId = 0;
};

struct PeriodQuery {
    Text dtStartyyyyMMdd, dtEndyyyyMMdd, clientId, storeId, posid, productcategory;
};

// Where one platform's service is.
struct Platform {
    std::string endpoint;  // the address every call but the transaction ones posts to
    std::string wsdl;      // the WSDL: the namespace, the wrappers and the transactions' address
    std::string caFile;    // PEM bundle; empty: the system's store
    std::chrono::seconds doTimeout{30};
    // No call may wait past it (the start-up download's bound).
    std::optional<std::chrono::steady_clock::time_point> deadline;
};

class ServiceSoap {
public:
    explicit ServiceSoap(Platform platform) : platform_(std::move(platform)) {}

    // Through the WSDL's address: DoTransaction waits doTimeout, CheckTransaction 10 s.
    TransactionResponse DoTransaction(const TransactionRequest& request) const;
    TransactionResponse CheckTransaction(const TransactionRequest& request) const;

    std::vector<TransactionsSales> GetTransactionFromPeriod(const PeriodQuery& query) const;
    std::string GetAllBalances(const Credentials& credentials) const;                       // the balances document
    std::string GetProductsByCarrier(const Credentials& credentials, int CarrierId) const;  // the products document
    PayNotificationResult SubmitPayNotification(const PayNotification& payment) const;
    std::vector<std::string> GetAvailablePaymentMethods() const;
    std::vector<std::string> GetAvailableBanks() const;
    std::vector<Carrier> GetAvailableCarriers() const;
    bool ValidateCredentials(const Credentials& credentials) const;
    TransactionResponse ChangeClerkCode(long long ClientId, int StoreId, const Text& Clerk_Old,
                                        const Text& Clerk_New) const;

private:
    struct Reply;
    Reply call(const std::string& operation, const std::string& parameters, bool transaction,
               std::chrono::seconds timeout) const;

    Platform platform_;
};

// An account setting as the integer a request carries; throws AccountError.
int accountNumber(const std::string& setting);
long long accountNumber64(const std::string& setting);

// Forgets the WSDL documents read so far (they are read once per address).
void forgetWsdls();

}  // namespace morva::aftersales::topups
