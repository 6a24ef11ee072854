#pragma once

#include <string>

#include "pos/invoicing/InvoiceRequest.h"
#include "pos/invoicing/remote/ConexionRemotaRecords.h"

namespace morva::invoicing::remote {

// The company data the request reads (View_App_Datos).
struct CompanyData {
    std::string rfc, regimen, contacto5, direccion2;
};

// The invoice's amounts, as the request carries them and the rows store them.
struct RemoteAmounts {
    double subTotal = 0, iva = 0, ieps = 0, ish = 0, retainedIva = 0, retainedIsr = 0, total = 0;
    double iepsRate = 0, ishRate = 0;
    double tmpiva = 16;  // the VAT rate of the last note read
    std::string totalConLetra;
    const Note* lastNote = nullptr;  // the note of the last line read
};

// The invoice for GenerarCFDIv32 from the notes, the customer and the
// options; `referencia` identifies it to the provider. Throws
// InvoiceRefusal when the notes have no lines.
ComprobanteRemota remoteComprobante(const InvoiceInput& in, const ReceptorR& receptor, const CompanyData& company,
                                    const std::string& referencia, RemoteAmounts& amounts);

// "IVA (IVA 16%)" for a rate.
std::string ivaTaxName(double rate);
// The note's VAT rate, or ConfIVA when it has none.
double noteVatRate(const Note& note, double confIva);

}  // namespace morva::invoicing::remote
