#pragma once

#include "pos/core/Settings.h"
#include "pos/devices/PrintRule.h"
#include "pos/devices/ScaleSettings.h"

namespace morva::core {

// The printed documents of the point of sale; each has its four per-machine
// print settings and a pair of templates.
enum class TicketDocument { Venta, VentaCredito, Cotizacion, Credito, Retiro, Corte, Apartado, Remision, Traspaso };

devices::PrintSettings printSettingsOf(const Settings& conf, TicketDocument document);
devices::TemplatePair templatesOf(TicketDocument document);

// The workstation's serial scale.
devices::ScaleSettings scaleSettingsOf(const Settings& conf);

}  // namespace morva::core
