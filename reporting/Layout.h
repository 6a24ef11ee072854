#pragma once

#include <QString>

#include "reporting/Primitives.h"
#include "reporting/ReportData.h"
#include "reporting/Template.h"

namespace morva::report {

// Lays a report out for its data: title, page header, each data block with
// its column header (repeated on every page), groups and rows, the summary
// and the page footer on every page. Ticket paper grows into one page.
// Picture files are read relative to `baseFolder`. A dataset, field or
// variable that the data lacks throws ReportError.
Document layoutReport(const Template& report, const ReportData& data, const QString& baseFolder = {});

}  // namespace morva::report
