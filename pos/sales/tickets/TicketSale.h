#pragma once

#include <QString>

#include "pos/sales/tickets/TicketContext.h"

namespace morva::sales {

// The ticket of a sale just stored, with the choices of the payment panel.
struct SaleTicketRequest {
    int nota = 0;
    bool credito = false;           // saved with a Tipo other than "Efectivo", or "Crédito (F5)" ticked
    double total = 0;               // the sale total of the screen
    bool noImprimir = false;        // "No imprimir nota (F7)"
    bool facturaSinTicket = false;  // "Imprimir Factura Sin Ticket"
    bool segundaImpresora = false;  // "2da. Opción de Imp."
    QString mensajeRPM;             // the top-up text, else empty
    double saldoMonedero = 0;       // the e-wallet balance stored on the note when one is selected, else 0
};

enum class AfterTicket {
    Reset,        // the screen starts a new sale
    OpenInvoice,  // the invoice screen takes the note, then the screen starts a new sale
};

// Prints the ticket of a stored sale. The note is already stored, so a
// printing fault is shown and the screen still starts a new sale: keeping the
// stored sale on screen would invite saving it twice.
AfterTicket printSaleTicket(const TicketContext& context, const SaleTicketRequest& request);

}  // namespace morva::sales
