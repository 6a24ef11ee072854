#pragma once

#include <QString>
#include <QStringList>

#include "reporting/Primitives.h"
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

// Where printed documents go. The program sends them to printers, the
// preview window and the ticket port; tests record or file them.
class TicketSink {
public:
    virtual ~TicketSink() = default;
    // `printer` empty: the default printer.
    virtual void print(const report::Document& document, const QString& printer) = 0;
    virtual void preview(const report::Document& document, const QString& printer) = 0;
    // Plain-text ticket lines to a device, file or CUPS queue.
    virtual void writeText(const QStringList& lines, const QString& port) = 0;
};

class SystemTicketSink : public TicketSink {
public:
    void print(const report::Document& document, const QString& printer) override;
    void preview(const report::Document& document, const QString& printer) override;
    void writeText(const QStringList& lines, const QString& port) override;
};

// What every printing of this module needs, given explicitly.
struct TicketContext {
    db::Database& db;
    const core::Settings& conf;
    core::MessageService& messages;
    const core::Clock& clock;
    TicketSink& sink;
    QString companyFolder;  // RutaSistema: its Reportes/ holds the company's templates
    int userId = 0;         // ConfUsuario
    QString userName;       // NombreUsuario
    QString shippedFolder;  // the templates shipped with the program

    report::TemplateLocator locator() const { return {companyFolder, shippedFolder}; }
};

// The context of the logged-in user of the program.
TicketContext ticketContext(core::AppContext& app, TicketSink& sink);

}  // namespace morva::sales
