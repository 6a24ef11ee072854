#pragma once

#include <QStringList>
#include <vector>

#include "pos/devices/TicketSink.h"

namespace morva::devices::test {

// Keeps what was printed and previewed; plain text goes to its port for real.
struct RecordingSink : TicketSink {
    struct Output {
        report::Document document;
        QString printer;
    };
    std::vector<Output> printed;
    std::vector<Output> previewed;
    QStringList ports;

    void print(const report::Document& document, const QString& printer) override;
    void preview(const report::Document& document, const QString& printer) override;
    void writeText(const QStringList& lines, const QString& port) override;
};

}  // namespace morva::devices::test
