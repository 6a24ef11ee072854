/*
 * Maps a document type to its four print settings and to its two template names. Both functions
 * are switches over TicketDocument that answer with empty values for anything outside the enum, so
 * a new document needs a case in each.
 */
#include "pos/sales/TicketDocuments.h"


namespace morva::sales {

// The lists fill PrintSettings by position: ConfImp is the kind, ConfNImp the printer, ConfCImp
// the copies and ConfHImp the mode. Kind, copies and mode are all numbers, so swapping two of them
// could go unnoticed.
PrintSettings printSettingsOf(const core::Settings& c, TicketDocument document) {
    switch (document) {
        case TicketDocument::Venta:
            return {c.ConfImpVenta, c.ConfNImpVenta, c.ConfCImpVenta, c.ConfHImpVenta};
        case TicketDocument::VentaCredito:
            return {c.ConfImpVentaCredito, c.ConfNImpVentaCredito, c.ConfCImpVentaCredito, c.ConfHImpVentaCredito};
        case TicketDocument::Cotizacion:
            return {c.ConfImpCotizacion, c.ConfNImpCotizacion, c.ConfCImpCotizacion, c.ConfHImpCotizacion};
        case TicketDocument::Credito:
            return {c.ConfImpCredito, c.ConfNImpCredito, c.ConfCImpCredito, c.ConfHImpCredito};
        case TicketDocument::Retiro:
            return {c.ConfImpRetiro, c.ConfNImpRetiro, c.ConfCImpRetiro, c.ConfHImpRetiro};
        case TicketDocument::Corte:
            return {c.ConfImpCorte, c.ConfNImpCorte, c.ConfCImpCorte, c.ConfHImpCorte};
        case TicketDocument::Apartado:
            return {c.ConfImpApartado, c.ConfNImpApartado, c.ConfCImpApartado, c.ConfHImpApartado};
        case TicketDocument::Remision:
            return {c.ConfImpRemision, c.ConfNImpRemision, c.ConfCImpRemision, c.ConfHImpRemision};
        case TicketDocument::Traspaso:
            return {c.ConfImpTraspaso, c.ConfNImpTraspaso, c.ConfCImpTraspaso, c.ConfHImpTraspaso};
    }
    // The default mode is 0, for which applyPrintRule prints nothing.
    return {};
}

// The narrow template comes first, the full-page one second; applyPrintRule takes the first for
// kind 1.
TemplatePair templatesOf(TicketDocument document) {
    switch (document) {
        case TicketDocument::Venta: return {"NotaMini", "NotaLaser"};
        case TicketDocument::VentaCredito: return {"NotaCreditoMini", "NotaCreditoLaser"};
        case TicketDocument::Cotizacion: return {"CotizacionMini", "CotizacionLaser"};
        // The narrow name has no "Mini" ending here, so names cannot be built from a common
        // pattern.
        case TicketDocument::Credito: return {"NotaPagoCredito", "NotaPagoCreditoLaser"};
        case TicketDocument::Retiro: return {"RetiroEfectivoMini", "RetiroEfectivoLaser"};
        case TicketDocument::Corte: return {"CorteDeCajaMini", "CorteDeCajaLaser"};
        case TicketDocument::Apartado: return {"ApartadoMini", "ApartadoLaser"};
        case TicketDocument::Remision: return {"RemisionMini", "RemisionLaser"};
        case TicketDocument::Traspaso: return {"TraspasoMini", "TraspasoLaser"};
    }
    return {};
}

}  // namespace morva::sales
