#pragma once

#include <QString>
#include <functional>

#include "reporting/Primitives.h"
#include "reporting/ReportData.h"
#include "reporting/TemplateLocator.h"

class QWidget;

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// Templates of the company (its Reportes/ folder), falling back to the shipped ones.
report::TemplateLocator companyTemplates(const core::AppContext& ctx);
// Templates of the program folder's Reportes/, whatever the company.
report::TemplateLocator programTemplates(const core::AppContext& ctx);

// Lays the document out and shows it in a preview child window titled
// `title`; a report fault is shown as its message.
void showPreview(core::AppContext& ctx, const QString& title, const std::function<report::Document()>& layout);

// "Modificar ...": the template editor on `name` with `sample` as its data.
void editTemplate(core::AppContext& ctx, const report::TemplateLocator& locator, const QString& name,
                  const report::ReportData& sample, QWidget* parent);

}  // namespace morva::goods
