#pragma once

#include <QString>

#include "reporting/Primitives.h"
#include "reporting/ReportError.h"

namespace morva::report {

// Writes the document as a PDF file; a file that cannot be written throws
// ReportError naming it.
void writePdf(const Document& document, const QString& path, const QString& title = {});

// The failure of a PDF file that could not be written, and why.
ReportError pdfNotWritten(const QString& path, const QString& reason);

}  // namespace morva::report
