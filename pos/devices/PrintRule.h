#pragma once

#include <QString>
#include <functional>

#include "pos/devices/TicketSink.h"
#include "reporting/ReportData.h"
#include "reporting/TemplateLocator.h"

namespace morva::devices {

inline const QString kSiguienteCopia = QStringLiteral("Imprimir la siguiente copia");

// A document's per-machine print settings: kind (1 narrow ticket, else full
// page; for the cash sale anything but 1 or 2 is the plain-text ticket),
// printer, copies, and mode (0 none, 1 print, 2 preview).
struct PrintSettings {
    int kind = 0;
    QString printer;
    int copies = 0;
    int mode = 0;
};

// A document's templates: the narrow ticket and the full page.
struct TemplatePair {
    QString mini;
    QString laser;
};

// One document to print by its print settings.
struct PrintJob {
    PrintSettings settings;
    TemplatePair templates;
    report::ReportData data;
    // The cash-sale note: in print mode a kind other than 1 or 2 prints
    // this plain-text copy instead of a template.
    std::function<void()> plainText;
    // Quotations print their copies without asking between them.
    bool askBetweenCopies = true;
    // Runs after each printed copy (before "Imprimir la siguiente copia")
    // and after the preview.
    std::function<void()> afterCopy;
};

// Where and how documents are printed: the sink, the company's and the
// shipped templates, and the message shown between copies.
struct Printer {
    TicketSink& sink;
    report::TemplateLocator locator;
    std::function<void(const QString&)> say;
};

// The printing rule shared by every document: mode 1 prints the copies
// (saying "Imprimir la siguiente copia" after every one but the last), mode
// 2 shows one preview, any other mode prints nothing. Template and printer
// faults throw ReportError.
void applyPrintRule(const Printer& printer, const PrintJob& job);

// The rule of the cancellation, return and exchange documents, which share
// the cash-sale settings: a plain-text printer (kind other than 1 or 2)
// prints nothing, mode 1 prints the copies, any other mode shows the preview.
void applyCancellationPrintRule(const Printer& printer, const PrintJob& job);

// Lays out one template for the data.
report::Document layoutTemplate(const report::TemplateLocator& locator, const QString& name,
                                const report::ReportData& data);

}  // namespace morva::devices
