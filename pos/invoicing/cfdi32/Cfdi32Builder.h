#pragma once

#include <string>

#include "pos/invoicing/InvoiceRequest.h"
#include "pos/invoicing/SealMaterial.h"
#include "pos/invoicing/cfdi32/Cfdi32Document.h"

namespace morva::invoicing {

// Builds one CFDI 3.2 from the notes of an invoice: concepts, document
// taxes as percentages, the addresses, the XML text, its original string and
// its SHA-1 seal. No widgets, no database.
class Cfdi32Builder {
public:
    Cfdi32Builder(const InvoiceInput& input, const FiscalAddresses& addresses) : in_(input), addresses_(addresses) {}

    // Every refusal that does not depend on the folio; throws InvoiceRefusal.
    void check() const;
    Cfdi32Document build(const std::string& serie, qint64 folio, const std::string& fecha,
                         const SealMaterial& seal) const;

private:
    Cfdi32Document compute(const std::string& serie, qint64 folio, const std::string& fecha) const;

    const InvoiceInput& in_;
    const FiscalAddresses& addresses_;
};

// The note's payment codes without their names: "01-Efectivo,04-Tarjeta de Crédito" gives "01,04".
std::string paymentCodeList(const std::string& metodoPago);
// metodoDePago of a CFDI 3.2: the codes, "NA" when none.
std::string paymentCodes32(const std::string& metodoPago);

std::string originalString32(const Cfdi32Document& doc);
std::string writeXml32(const Cfdi32Document& doc);

}  // namespace morva::invoicing
