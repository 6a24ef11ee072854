#include "pos/invoicing/remote/RemoteCredentials.h"

#include "pos/invoicing/InvoiceSource.h"
#include "schema/Database.h"

namespace morva::invoicing::remote {

Credenciales remoteCredentials(db::Database& db, const SecretBox* secrets) {
    const InvoiceSettings settings = readInvoiceSettings(db, secrets);
    const std::string rfc =
        db.scalar(QStringLiteral("SELECT Valor FROM tbl_app_configuracion WHERE Id = 71")).toString().toStdString();
    return {rfc, settings.account, settings.accountPassword};
}

}  // namespace morva::invoicing::remote
