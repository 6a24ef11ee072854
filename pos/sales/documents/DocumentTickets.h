#pragma once

#include "pos/sales/tickets/TicketContext.h"

namespace morva::sales {

// Printing of the documents made from the sales screen, by each document's
// print settings. Template, printer and database faults throw.

// Remission `remision` with the Code 39 barcode "RR<n>RR" that loads it again;
// `segundaImpresion` ("2da. Imp.") swaps the narrow and the full-page template.
void printRemission(const TicketContext& context, int remision, bool segundaImpresion);
// What the layaway receipt templates read: every amount from the layaway itself.
report::ReportData layawayReceiptData(const TicketContext& context, int apartado);
// The receipt of layaway `apartado`.
void printLayaway(const TicketContext& context, int apartado);
// The ticket of branch transfer `traspaso`.
void printTransfer(const TicketContext& context, int traspaso);

}  // namespace morva::sales
