#pragma once

#include <memory>

#include "pos/devices/PrintRule.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// A screen's printer: the sink given (tests), else the system's printers and
// preview; the company's templates over the shipped ones; messages through
// the message service.
class ScreenPrinter {
public:
    ScreenPrinter(core::AppContext& ctx, devices::TicketSink* given);
    ~ScreenPrinter();
    const devices::Printer& printer() const { return printer_; }
    devices::TicketSink* sink() const { return &printer_.sink; }

private:
    std::unique_ptr<devices::TicketSink> own_;
    devices::Printer printer_;
};

}  // namespace morva::aftersales
