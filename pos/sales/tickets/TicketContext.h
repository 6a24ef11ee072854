#pragma once

#include <QString>

#include "pos/core/DeviceSettings.h"
#include "pos/devices/PrintRule.h"
#include "pos/devices/TicketSink.h"
#include "reporting/TemplateLocator.h"

namespace morva::db {
class Database;
}
namespace morva::core {
class AppContext;
class Clock;
class MessageService;
struct Settings;
}  // namespace morva::core

namespace morva::sales {

// What every printing of this module needs, given explicitly.
struct TicketContext {
    db::Database& db;
    const core::Settings& conf;
    core::MessageService& messages;
    const core::Clock& clock;
    devices::TicketSink& sink;
    QString companyFolder;  // RutaSistema: its Reportes/ holds the company's templates
    int userId = 0;         // ConfUsuario
    QString userName;       // NombreUsuario
    QString shippedFolder;  // the templates shipped with the program

    report::TemplateLocator locator() const { return {companyFolder, shippedFolder}; }
    // The sink and templates, with the messages shown between copies.
    devices::Printer printer() const;
};

// The context of the logged-in user of the program.
TicketContext ticketContext(core::AppContext& app, devices::TicketSink& sink);

}  // namespace morva::sales
