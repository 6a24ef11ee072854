#pragma once

#include <QString>

#include "reporting/Primitives.h"

class QWidget;

namespace morva::report {

struct PrintOptions {
    QString printerName;  // empty or not installed: the default printer
    int copies = 1;
    bool showDialog = false;
    QString outputFile;  // print to this PDF file instead of a printer (tests, "print to file")
};

// Sends the document to a printer. False when the user cancels the print
// dialog; a printer that cannot print throws ReportError.
bool printDocument(const Document& document, const PrintOptions& options, QWidget* parent = nullptr);

}  // namespace morva::report
