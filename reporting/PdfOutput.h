#pragma once

#include <QString>

#include "reporting/Primitives.h"

namespace morva::report {

// Writes the document as a PDF file; a file that cannot be written throws
// ReportError naming it.
void writePdf(const Document& document, const QString& path, const QString& title = {});

}  // namespace morva::report
