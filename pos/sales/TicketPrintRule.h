#pragma once

#include <QString>
#include <functional>

#include "pos/sales/TicketContext.h"
#include "pos/sales/TicketDocuments.h"
#include "reporting/ReportData.h"

namespace morva::sales {

inline const QString kSiguienteCopia = QStringLiteral("Imprimir la siguiente copia");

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
};

// The printing rule shared by every document: mode 1 prints the copies
// (asking "Imprimir la siguiente copia" after every one but the last), mode
// 2 shows one preview, any other mode prints nothing. Template and printer
// faults throw ReportError.
void applyPrintRule(const TicketContext& context, const PrintJob& job);

// Lays out one template for the data.
report::Document layoutTemplate(const TicketContext& context, const QString& name, const report::ReportData& data);

}  // namespace morva::sales
