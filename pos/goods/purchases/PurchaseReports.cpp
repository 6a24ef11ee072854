/*
 * Wraps template lookup, preview and template editing for the purchase reports. The two locators
 * differ only in the first folder they are given, the session's or the program's, with the shipped
 * templates as the second. Preview and editor both turn a ReportError into an error message, so
 * callers need not catch it.
 */
#include "pos/goods/purchases/PurchaseReports.h"

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "reporting/PreviewWindow.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateEditor.h"

namespace morva::goods {

report::TemplateLocator companyTemplates(const core::AppContext& ctx) {
    return report::TemplateLocator(ctx.session().RutaSistema(), report::shippedTemplatesFolder());
}

report::TemplateLocator programTemplates(const core::AppContext& ctx) {
    return report::TemplateLocator(ctx.folder().path(), report::shippedTemplatesFolder());
}

void showPreview(core::AppContext& ctx, const QString& title, const std::function<report::Document()>& layout) {
    try {
        // Laid out before any widget exists, so a ReportError leaves no half-built preview behind,
        // and it is reported even when there is no main window.
        report::Document document = layout();
        if (!ctx.mainWindow()) return;
        auto* preview = new report::PreviewWindow;
        preview->setWindowTitle(title);
        preview->setDocument(std::move(document));
        ctx.mainWindow()->openWidget(preview);
    } catch (const report::ReportError& error) {
        ctx.messages().show(error.message(), core::MessageKind::Error);
    }
}

void editTemplate(core::AppContext& ctx, const report::TemplateLocator& locator, const QString& name,
                  const report::ReportData& sample, QWidget* parent) {
    try {
        report::TemplateEditor editor(locator, name, sample, parent);
        editor.exec();
    } catch (const report::ReportError& error) {
        ctx.messages().show(error.message(), core::MessageKind::Error);
    }
}

}  // namespace morva::goods
