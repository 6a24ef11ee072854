/*
 * Builds the provider's login from stored settings: the user is read directly as setting 71, while
 * account and password come through the invoice settings.
 */
#include "pos/invoicing/remote/RemoteCredentials.h"

#include "pos/core/SettingsStore.h"
#include "pos/invoicing/InvoiceSource.h"

namespace morva::invoicing::remote {

Credenciales remoteCredentials(db::Database& db, const SecretBox* secrets) {
    const InvoiceSettings settings = readInvoiceSettings(db, secrets);
    const std::string rfc = core::storedSetting(db, 71).toStdString();
    return {rfc, settings.account, settings.accountPassword};
}

}  // namespace morva::invoicing::remote
