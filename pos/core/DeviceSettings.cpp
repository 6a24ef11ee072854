/*
 * Picks the fields of the flat Settings that belong to one document or to the scale, and returns
 * them in the structures the device code takes. A constant table holds one row for each document,
 * with the fields to read and the two template names; printSettingsOf and templatesOf both find
 * their row through rowOf, and the scale needs no table.
 */
#include "pos/core/DeviceSettings.h"

#include <array>

namespace morva::core {
namespace {

// A document's settings fields (kind, printer, copies, mode) and templates.
struct DocumentRow {
    // Pointers to members name a field, not a value, so the table can be constant while
    // `conf.*r.kind` reads the Settings passed in.
    int Settings::*kind;
    QString Settings::*printer;
    int Settings::*copies;
    int Settings::*mode;
    const char* mini;
    const char* laser;
};

// In the order of TicketDocument.
constexpr std::array<DocumentRow, 9> kDocuments{{
    {&Settings::ConfImpVenta, &Settings::ConfNImpVenta, &Settings::ConfCImpVenta, &Settings::ConfHImpVenta, "NotaMini",
     "NotaLaser"},
    {&Settings::ConfImpVentaCredito, &Settings::ConfNImpVentaCredito, &Settings::ConfCImpVentaCredito,
     &Settings::ConfHImpVentaCredito, "NotaCreditoMini", "NotaCreditoLaser"},
    {&Settings::ConfImpCotizacion, &Settings::ConfNImpCotizacion, &Settings::ConfCImpCotizacion,
     &Settings::ConfHImpCotizacion, "CotizacionMini", "CotizacionLaser"},
    {&Settings::ConfImpCredito, &Settings::ConfNImpCredito, &Settings::ConfCImpCredito, &Settings::ConfHImpCredito,
     "NotaPagoCredito", "NotaPagoCreditoLaser"},
    {&Settings::ConfImpRetiro, &Settings::ConfNImpRetiro, &Settings::ConfCImpRetiro, &Settings::ConfHImpRetiro,
     "RetiroEfectivoMini", "RetiroEfectivoLaser"},
    {&Settings::ConfImpCorte, &Settings::ConfNImpCorte, &Settings::ConfCImpCorte, &Settings::ConfHImpCorte,
     "CorteDeCajaMini", "CorteDeCajaLaser"},
    {&Settings::ConfImpApartado, &Settings::ConfNImpApartado, &Settings::ConfCImpApartado, &Settings::ConfHImpApartado,
     "ApartadoMini", "ApartadoLaser"},
    {&Settings::ConfImpRemision, &Settings::ConfNImpRemision, &Settings::ConfCImpRemision, &Settings::ConfHImpRemision,
     "RemisionMini", "RemisionLaser"},
    {&Settings::ConfImpTraspaso, &Settings::ConfNImpTraspaso, &Settings::ConfCImpTraspaso, &Settings::ConfHImpTraspaso,
     "TraspasoMini", "TraspasoLaser"},
}};

// The enum value is the index, so a new document needs its row at the same position and a larger
// array size; at() throws std::out_of_range for a value past the last row.
const DocumentRow& rowOf(TicketDocument document) { return kDocuments.at(static_cast<size_t>(document)); }

}  // namespace

devices::PrintSettings printSettingsOf(const Settings& conf, TicketDocument document) {
    const DocumentRow& r = rowOf(document);
    // For index 2 this reads ConfImpCotizacion, ConfNImpCotizacion, ConfCImpCotizacion and
    // ConfHImpCotizacion, in that order.
    return {conf.*r.kind, conf.*r.printer, conf.*r.copies, conf.*r.mode};
}

devices::TemplatePair templatesOf(TicketDocument document) {
    const DocumentRow& r = rowOf(document);
    return {QString::fromLatin1(r.mini), QString::fromLatin1(r.laser)};
}

devices::ScaleSettings scaleSettingsOf(const Settings& c) {
    // Filled by position, so the order here must follow ScaleSettings; two swapped values of the
    // same type would still compile.
    return {c.ConfBasAct, c.ConfBasPue, c.ConfBasBPS, c.ConfBasPar,
            c.ConfBasByt, c.ConfBasSto, c.ConfBasDS,  c.ConfBasModelo};
}

}  // namespace morva::core
