#pragma once

#include <QString>

#include "common/PrivateFiles.h"
#include "reporting/Primitives.h"
#include "reporting/ReportError.h"

namespace morva::report {

// Writes the document as a PDF file, private to its owner unless `readers`
// says otherwise; a file that cannot be written throws ReportError naming it.
void writePdf(const Document& document, const QString& path, const QString& title = {},
              privatefiles::Readers readers = privatefiles::Readers::Owner);

// The failure of a PDF file that could not be written, and why.
ReportError pdfNotWritten(const QString& path, const QString& reason);

}  // namespace morva::report
