#pragma once

#include <QString>

#include "pos/core/Settings.h"

namespace morva::sales {

// The printed documents of the point of sale; each has its four per-machine
// print settings and a pair of templates.
enum class TicketDocument { Venta, VentaCredito, Cotizacion, Credito, Retiro, Corte, Apartado, Remision, Traspaso };

// Kind (1 narrow ticket, else full page; for the cash sale anything but 1 or
// 2 is the plain-text ticket), printer, copies, and mode (0 none, 1 print,
// 2 preview).
struct PrintSettings {
    int kind = 0;
    QString printer;
    int copies = 0;
    int mode = 0;
};

struct TemplatePair {
    QString mini;
    QString laser;
};

PrintSettings printSettingsOf(const core::Settings& conf, TicketDocument document);
TemplatePair templatesOf(TicketDocument document);

}  // namespace morva::sales
