/*
 * Passes each document or list of ticket lines straight to the reporting code, for the printer, a
 * preview window or a text port.
 */
#include "pos/devices/TicketSink.h"

#include "reporting/PreviewWindow.h"
#include "reporting/PrinterOutput.h"
#include "reporting/TextTicket.h"

namespace morva::devices {

void SystemTicketSink::print(const report::Document& document, const QString& printer) {
    report::printDocument(document, {printer, 1, false, {}});
}

void SystemTicketSink::preview(const report::Document& document, const QString& printer) {
    auto* window = new report::PreviewWindow;
    // Nothing here keeps the pointer, so the window must delete itself when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->setPrintOptions({printer, 1, true, {}});
    window->setDocument(document);
    // Returns without waiting for the window to close; modality alone blocks the other windows
    // meanwhile.
    window->show();
}

void SystemTicketSink::writeText(const QStringList& lines, const QString& port) {
    report::TextTicket::write(lines, port);
}

}  // namespace morva::devices
