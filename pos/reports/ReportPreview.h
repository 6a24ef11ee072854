#pragma once

#include <QString>
#include <optional>

#include "pos/reports/ReportRequest.h"
#include "reporting/Primitives.h"
#include "reporting/ReportData.h"

class QWidget;

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// A report shown: its data and its pages.
struct ShownReport {
    report::ReportData data;
    report::Document pages;
};

// Fills the request's datasets off the user-interface thread, lays its
// template out and opens the preview as a child window titled `title`;
// a fault is shown as its message and gives nothing.
std::optional<ShownReport> previewReport(core::AppContext& ctx, QWidget* parent, const ReportRequest& request,
                                         const QString& title);
// Lays out data the caller already holds with a template of the company's
// report folder and opens its preview titled `title`; a fault is shown as
// its message and gives nothing.
std::optional<report::Document> previewData(core::AppContext& ctx, const QString& templateName,
                                            const report::ReportData& data, const QString& title);
// "Modificar Reporte": the template editor on the request's template with its data as the sample.
void designReport(core::AppContext& ctx, QWidget* parent, const ReportRequest& request);

}  // namespace morva::reports
