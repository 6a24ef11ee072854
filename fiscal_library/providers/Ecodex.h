#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fiscal_library/frame/Settings.h"
#include "fiscal_library/providers/ProviderHttp.h"

namespace fiscora {

class TCFD;

// The service of a provider call: the test services or production.
enum class Service : std::uint8_t { Test = 0, Production = 1 };

inline constexpr const char* TestTaxId = "AAA010101AAA";
inline constexpr const char* FixedTransactionId = "690504";

// Reply kinds of the main provider.
enum class ResponseKind : std::uint8_t {
    rkFault = 0,
    rkToken,
    rkDocument,
    rkCancelled,
    rkCancelStatus,
    rkReceipt,
    rkAccountStatus,
    rkRegistration,
    rkStampAssignment,
};

// Classifies a reply by its markers; `text` becomes the payload or fault text.
ResponseKind ParseResponse(std::string& text);

// integrator id + "|" + provider token, SHA-1, lower-case hex.
std::string RequestToken(std::string_view integratorId, std::string_view providerToken);

// StampXML's answer. When the provider stamped, `stampedText` is its
// document with the Addenda put back, and `reloaded` tells whether the
// document object now holds it.
struct StampAnswer : ProviderAnswer {
    bool stamped = false;
    bool reloaded = false;
    std::string stampedText;
};

// The SOAP 1.1 client of the main provider (Ecodex). Every operation asks
// for a fresh provider token first; nothing is kept between calls.
class TEcodexEngine {
public:
    struct Operation;  // a provider service operation: address, SOAP action, expected reply
    explicit TEcodexEngine(const ProviderSettings& settings) : settings_(settings) {}

    StampAnswer StampXML(Service service, TCFD& document, std::string_view taxId, std::string_view transactionId,
                         std::string_view integratorId) const;
    ProviderAnswer CancelUUID(Service service, std::string_view taxId, std::string_view uuid,
                              std::string_view integratorId) const;
    ProviderAnswer GetCancellationReceipt(Service service, std::string_view taxId, std::string_view uuid,
                                          std::string_view integratorId) const;
    ProviderAnswer GetAccountStatus(Service service, std::string_view taxId, std::string_view transactionId,
                                    std::string_view integratorId) const;
    ProviderAnswer RetrieveDocument(Service service, std::string_view taxId, std::string_view transactionId,
                                    std::string_view stampTransactionId, std::string_view uuid,
                                    std::string_view integratorId) const;

private:
    // Token step, then the operation's request: `request` with the token,
    // the escaped tax id and `values` in place of their placeholders.
    ProviderAnswer call(Service service, const Operation& operation, std::string_view taxId,
                        std::string_view tokenTransactionId, std::string_view integratorId, const char* request,
                        std::vector<Placeholder> values) const;
    // Fails with the test tax id message when the test service gets another tax id.
    static bool testTaxIdRefused(Service service, std::string_view taxId, ProviderAnswer& answer);
    ProviderReply post(Service service, const Operation& operation, const std::string& envelope) const;
    std::string envelope(std::string_view request) const;

    const ProviderSettings& settings_;
};

}  // namespace fiscora
