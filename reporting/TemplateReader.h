#pragma once

#include <QString>

#include "reporting/Template.h"
#include "reporting/XmlTree.h"

namespace morva::report {

// Builds a report from template text (format in reporting/README.md). Any
// fault throws ReportError naming `fileName` and the line.
Template readTemplate(const QString& text, const QString& fileName);
Template readTemplate(const XmlNode& root, const QString& fileName);

}  // namespace morva::report
