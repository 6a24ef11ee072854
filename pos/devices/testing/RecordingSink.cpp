/*
 * Appends each printed or previewed document to a list, in call order, for later inspection, while
 * text lines are noted by port and also written.
 */
#include "pos/devices/testing/RecordingSink.h"

#include "reporting/TextTicket.h"

namespace morva::devices::test {

void RecordingSink::print(const report::Document& document, const QString& printer) {
    printed.push_back({document, printer});
}

void RecordingSink::preview(const report::Document& document, const QString& printer) {
    previewed.push_back({document, printer});
}

void RecordingSink::writeText(const QStringList& lines, const QString& port) {
    // Noted before the write, so the port is listed whatever the write does.
    ports << port;
    report::TextTicket::write(lines, port);
}

}  // namespace morva::devices::test
