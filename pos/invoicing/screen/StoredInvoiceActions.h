#pragma once

#include <QString>

#include <filesystem>
#include <optional>

#include "pos/invoicing/InvoiceStore.h"
#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::invoicing {

// The stamped invoice of a folio of the invoice list, with its stored XML.
std::optional<StoredInvoice> stampedInvoice(db::Database& db, const QString& folio);

// The print data of a reprint; `cancelada` is "Cancelada" for a line of a
// cancelled invoice. A QR image that cannot be read sets `qrMissing`.
report::ReportData reprintData(db::Database& db, const StoredInvoice& invoice,
                               const std::filesystem::path& serverFolder, bool cancelled, bool& qrMissing);

// The PDF and XML of a resend, both written again: the PDF from the print
// form `form`, the XML as stored (its bytes are what the seal covers). A QR
// image that cannot be read sets `qrMissing`, and the PDF goes without it.
struct InvoiceFileNames {
    QString pdf, xml;  // names inside serverFolder/XML
};
InvoiceFileNames rewriteInvoiceFiles(db::Database& db, const StoredInvoice& invoice, const QString& form,
                                     const std::filesystem::path& serverFolder, const QString& companyFolder,
                                     bool& qrMissing);

// "Guardar XML": the stored text, byte for byte, private to its owner. A
// file the user may not write is left as it was; a link is written through.
// Throws, naming the file and the system's reason, on a write failure.
void saveStoredXml(const StoredInvoice& invoice, const QString& path);

// Correo and Correo2 of the invoice's customer.
struct CustomerMail {
    QString correo, correo2;
};
CustomerMail invoiceCustomerMail(db::Database& db, const StoredInvoice& invoice);

}  // namespace morva::invoicing
