#pragma once

#include "pos/invoicing/Cfdi33Document.h"
#include "pos/invoicing/InvoiceRequest.h"

namespace morva::invoicing {

// A note line as an invoice prices it: the price without IVA (with it under
// "No Desglosar IVA") to `priceDecimals`, the quantity to three decimals and
// their product to two.
struct LinePrice {
    double price, quantity, amount;
};
LinePrice linePrice(const NoteLine& line, bool noDesglosar, int priceDecimals = 2);

// ImpuestoNombre of a note: "IVA (IVA 16%)", the note's rate or else ConfIVA.
std::string taxName(const Note& note, double confIva);

// The printed line of a global invoice for one note: "Venta" for its SubTotal.
PrintedLine globalPrintedLine(const Note& note);
// The printed line of a detailed invoice for one note line.
PrintedLine detailedPrintedLine(const NoteLine& line, const LinePrice& price);

}  // namespace morva::invoicing
