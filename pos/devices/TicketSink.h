#pragma once

#include <QString>
#include <QStringList>

#include "reporting/Primitives.h"

namespace morva::devices {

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

}  // namespace morva::devices
