/*
 * Picks where a screen prints and builds its printer over that sink.
 */
#include "pos/aftersales/ScreenPrinter.h"

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "reporting/ShippedTemplates.h"

namespace morva::aftersales {

// `own` stays untouched when a sink is given; otherwise it owns the new one and must outlive the
// returned reference and any printer built on it.
devices::TicketSink& chosenSink(devices::TicketSink* given, std::unique_ptr<devices::TicketSink>& own) {
    if (given) return *given;
    own = std::make_unique<devices::SystemTicketSink>();
    return *own;
}

devices::Printer printerFor(core::AppContext& ctx, devices::TicketSink& sink) {
    core::MessageService& messages = ctx.messages();
    return {sink, report::TemplateLocator(ctx.session().RutaSistema(), report::shippedTemplatesFolder()),
            [&messages](const QString& text) { messages.show(text); }};
}

}  // namespace morva::aftersales
