#pragma once

#include <QVariantMap>

#include <vector>

#include "pos/invoicing/InvoiceRequest.h"

namespace morva::invoicing {

// What "Previsualizar" shows: the rows an invoice of the chosen notes would
// have, with folio 0, built without a folio, seal or stamp. It is held by the
// workstation's own screen, so one workstation's preview never touches
// another's. Rows are keyed by the columns of Tbl_App_PRE_CFDIs,
// tbl_app_PRE_saldosCFDI and tbl_app_PRE_kardexCFDI, plus the joined columns
// the print form reads (the customer's RazonSocial and Nombre, the product's
// CodigoDeBarras).
struct PreInvoice {
    int mode = 0;  // ConfTipoFactura: 3, 5 or 6
    QVariantMap cfdi;
    std::vector<QVariantMap> totals;
    std::vector<QVariantMap> lines;
};

// The pre-invoice of the invoice modes 3, 5 and 6. Throws InvoiceRefusal
// when the notes have no line at all.
PreInvoice buildPreInvoice(const InvoiceInput& input, int mode);

// The print form of a mode's pre-invoice: "CFDI33" in mode 6, "CFDi" in
// mode 5; empty in mode 3, whose pre-invoice is not printed.
QString preInvoiceTemplate(int mode);

}  // namespace morva::invoicing
