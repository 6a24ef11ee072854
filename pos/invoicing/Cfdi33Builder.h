#pragma once

#include <string>

#include "pos/invoicing/Cfdi33Document.h"
#include "pos/invoicing/InvoiceRequest.h"
#include "pos/invoicing/SealMaterial.h"

namespace morva::invoicing {

// Builds one CFDI 3.3 from the notes of an invoice: concepts, taxes, totals,
// the XML text, its original string and its seal. No widgets, no database.
class Cfdi33Builder {
public:
    explicit Cfdi33Builder(const InvoiceInput& input) : in_(input) {}

    // Every refusal that does not depend on the folio (no lines, rates,
    // missing or too long values); throws InvoiceRefusal. Run before the
    // folio is taken.
    void check() const;

    // The sealed document for a series and folio, dated `fecha`
    // ("yyyy-MM-ddTHH:mm:ss").
    Cfdi33Document build(const std::string& serie, qint64 folio, const std::string& fecha,
                         const SealMaterial& seal) const;

private:
    Cfdi33Document compute(const std::string& serie, qint64 folio, const std::string& fecha) const;
    void addGlobalConcepts(Cfdi33Document& doc) const;
    void addDetailedConcepts(Cfdi33Document& doc) const;

    const InvoiceInput& in_;
};

// The original string of a document's values, in the SAT's order.
std::string originalString33(const Cfdi33Document& doc);
// The document as XML text (UTF-8 with its declaration).
std::string writeXml33(const Cfdi33Document& doc);

}  // namespace morva::invoicing
