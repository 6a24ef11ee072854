#pragma once

#include <memory>

#include "pos/devices/PrintRule.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// The sink a screen prints through: the one given (tests), else the system's,
// kept in `own`.
devices::TicketSink& chosenSink(devices::TicketSink* given, std::unique_ptr<devices::TicketSink>& own);
// Prints through `sink` with the company's templates over the shipped ones;
// "Imprimir la siguiente copia" goes to the message service.
devices::Printer printerFor(core::AppContext& ctx, devices::TicketSink& sink);

}  // namespace morva::aftersales
