#include "pos/aftersales/ScreenPrinter.h"

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateLocator.h"

namespace morva::aftersales {

namespace {

devices::TicketSink& chosen(devices::TicketSink* given, std::unique_ptr<devices::TicketSink>& own) {
    if (given) return *given;
    own = std::make_unique<devices::SystemTicketSink>();
    return *own;
}

}  // namespace

ScreenPrinter::ScreenPrinter(core::AppContext& ctx, devices::TicketSink* given)
    : printer_{chosen(given, own_), report::TemplateLocator(ctx.RutaSistema, report::shippedTemplatesFolder()),
               [&messages = ctx.messages](const QString& text) { messages.show(text); }} {}

ScreenPrinter::~ScreenPrinter() = default;

}  // namespace morva::aftersales
