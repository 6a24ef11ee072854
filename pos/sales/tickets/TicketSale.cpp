/*
 * Settles what a stored sale does next on paper. printSaleTicket tries the request's choices in a
 * fixed order: no printing, then an invoice in place of the ticket, then a note filled by
 * notePrintOf and printed with its report data. The AfterTicket value it returns tells the screen
 * how to go on.
 */
#include "pos/sales/tickets/TicketSale.h"

#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "pos/sales/tickets/TicketNote.h"

namespace morva::sales {
namespace {

NotePrint notePrintOf(const TicketContext& context, const SaleTicketRequest& request) {
    const core::Settings& c = context.conf;
    NotePrint note;
    note.nota = request.nota;
    note.document = request.credito ? core::TicketDocument::VentaCredito : core::TicketDocument::Venta;
    // The document must be set first, since the print settings are chosen by it.
    note.settings = core::printSettingsOf(c, note.document);
    // The second printer takes this one sale, with the full-page template.
    if (request.segundaImpresora) {
        note.settings.kind = 2;
        note.settings.printer = request.credito ? c.Conf2daopcionnombrecredito : c.Conf2daopcionnombre;
    }
    note.plainTextTotal = request.total;
    note.mensajeRPM = request.mensajeRPM;
    note.monedero = request.saldoMonedero;
    return note;
}

}  // namespace

AfterTicket printSaleTicket(const TicketContext& context, const SaleTicketRequest& request) {
    try {
        // Tested first, so a request with both flags set resets the screen and opens no invoice.
        if (request.noImprimir) {
            if (context.conf.ConfCajonSImpresion == u"1") openCashDrawer(context, context.conf.ConfNImpVenta);
            return AfterTicket::Reset;
        }
        if (request.facturaSinTicket) return AfterTicket::OpenInvoice;
        const NotePrint note = notePrintOf(context, request);
        printNote(context, note, noteReportData(context, note));
    } catch (const std::exception& error) {
        // Whatever failed, the note is stored: the printing error is shown, never a call to recapture.
        context.messages.show(QString::fromUtf8(error.what()), core::MessageKind::Error);
    }
    return AfterTicket::Reset;
}

}  // namespace morva::sales
