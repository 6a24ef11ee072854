#pragma once

#include <string>
#include <string_view>

#include "fiscal_library/frame/Settings.h"
#include "fiscal_library/providers/Ecodex.h"
#include "fiscal_library/providers/ProviderHttp.h"

namespace fiscora {

class TCFD;

// The password sent to the backup provider: `password`, or when empty the
// tax id's characters 3 to 5 followed by the configured suffix; the test
// tax id (exactly) always gets the configured test password.
std::string BackupPassword(const ProviderSettings& settings, std::string_view password, std::string_view taxId);

// The message of a backup provider's reply, found by its markers.
std::string ParseBackupResponse(const std::string& reply);

// The backup provider (Comercio Digital): HTTPS posts of the raw document
// and of the signed SAT cancellation request, and a SOAP 1.2 balance query.
class BackupProvider {
public:
    explicit BackupProvider(const ProviderSettings& settings) : settings_(settings) {}

    // True when the reply holds a stamp; the message is then the reply. The
    // document is not changed; its Addenda and KRALE are not sent.
    ProviderAnswer BackupStamp(Service service, const TCFD& document, std::string_view taxId,
                               std::string_view password = {}) const;
    // True when the UUID is cancelled now or was before (201, 202). A request
    // that cannot be signed is a local failure and nothing is posted.
    ProviderAnswer BackupCancel(Service service, std::string_view taxId, std::string_view uuid,
                                std::string_view privateKeyText, std::string_view certificateText,
                                std::string_view password = {}) const;
    // True when the reply holds the balance of a known account.
    ProviderAnswer BackupBalance(Service service, std::string_view taxId, std::string_view password = {}) const;

private:
    std::string address(Service service, std::string_view path) const;
    std::string credentialsQuery(std::string_view taxId, std::string_view password) const;

    const ProviderSettings& settings_;
};

}  // namespace fiscora
