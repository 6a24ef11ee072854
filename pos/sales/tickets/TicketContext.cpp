/*
 * Gathers the services, user and template folders for printing from the running program, and
 * derives a Printer from them.
 */
#include "pos/sales/tickets/TicketContext.h"

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "reporting/ShippedTemplates.h"

namespace morva::sales {

devices::Printer TicketContext::printer() const {
    // Captures the message service itself, not this context, so the callback stays valid after a
    // temporary context is gone.
    core::MessageService& shown = messages;
    return {sink, locator(), [&shown](const QString& text) { shown.show(text); }};
}

TicketContext ticketContext(core::AppContext& app, devices::TicketSink& sink) {
    return {app.cnn(),
            app.conf(),
            app.messages(),
            app.clock(),
            sink,
            app.session().RutaSistema(),
            app.session().ConfUsuario(),
            app.session().NombreUsuario(),
            report::shippedTemplatesFolder()};
}

}  // namespace morva::sales
