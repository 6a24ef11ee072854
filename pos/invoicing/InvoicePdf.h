#pragma once

#include <QString>

#include <filesystem>

#include "pos/invoicing/InvoiceStore.h"
#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::invoicing {

// The datasets and variables of the CFDI33 template for one stored
// invoice: DSCFDi, DSSaldosCFDI, DSKardexCFDI, FDDatosPrincipal, the QR
// image as Picture2 and `cancelada` empty. A QR image that cannot be read
// sets `qrMissing` and the invoice prints without it.
report::ReportData invoiceReportData(db::Database& db, const StoredInvoice& invoice,
                                     const std::filesystem::path& serverFolder, bool& qrMissing);

// The print form of an invoice: CFDi for a CFDI 3.2, CFDI33 else.
QString invoiceForm(const StoredInvoice& invoice);

// "XML/<serie><folio>_<UUID>.pdf" from the company's print form `form`
// (CFDi or CFDI33; falling back to the shipped one), read by the server
// folder's group too.
std::filesystem::path writeInvoicePdf(db::Database& db, const StoredInvoice& invoice, const QString& form,
                                      const std::filesystem::path& serverFolder, const QString& companyFolder,
                                      bool& qrMissing);

}  // namespace morva::invoicing
