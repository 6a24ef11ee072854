#pragma once

#include "pos/invoicing/preview/PreInvoice.h"
#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::invoicing {

// The datasets of the invoice print form over a pre-invoice: DSCFDi,
// DSSaldosCFDI and DSKardexCFDI from its rows, FDDatosPrincipal from the
// company, `cancelada` empty and no QR picture.
report::ReportData preInvoiceReport(db::Database& db, const PreInvoice& pre);

}  // namespace morva::invoicing
