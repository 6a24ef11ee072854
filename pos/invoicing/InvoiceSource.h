#pragma once

#include <string>

#include "pos/invoicing/InvoiceRequest.h"

namespace morva {
class SecretBox;
namespace db {
class Database;
}
}  // namespace morva

namespace morva::invoicing {

// The invoice settings of tbl_app_configuracion that building and stamping use.
struct InvoiceSettings {
    std::string certificateFile;   // Cerrac, 147
    std::string keyFile;           // Keyrac, 148
    std::string keyPassword;       // KeyClave, 149 (sealed at rest)
    std::string account;           // Cuentarac, 72
    std::string accountPassword;   // Passwordrac, 73 (sealed at rest)
    double confIva = 16;           // ConfIVA, 70
    std::string branchPostalCode;  // ConfSuc_CP, 207
};

// `secrets` opens the sealed rows; without it they are read as they stand.
InvoiceSettings readInvoiceSettings(db::Database& db, const SecretBox* secrets);

// The notes (headers and lines), issuer and customer of one invoice.
InvoiceInput loadInvoiceInput(db::Database& db, const InvoiceRequest& request, const InvoiceSettings& settings);

}  // namespace morva::invoicing
