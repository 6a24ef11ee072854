#include "pos/reports/ReportPreview.h"

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/reports/ReportRunner.h"
#include "reporting/Layout.h"
#include "reporting/PreviewWindow.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateEditor.h"
#include "reporting/TemplateLocator.h"
#include "schema/DbError.h"

namespace morva::reports {

namespace {

report::TemplateLocator locatorFor(const core::AppContext& ctx, const ReportRequest& request) {
    return {request.templateFolder.isEmpty() ? ctx.RutaSistema : request.templateFolder,
            report::shippedTemplatesFolder()};
}

std::optional<report::ReportData> fetch(core::AppContext& ctx, QWidget* parent, const ReportRequest& request) {
    try {
        return fetchInBackground(ctx.cnn->settings(), request, parent);
    } catch (const db::DbError& error) {
        ctx.messages.show(error.message(), core::MessageKind::Error);
        return std::nullopt;
    }
}

// A child window of the main window; a window of its own outside one.
void showPreview(core::AppContext& ctx, QWidget* preview) {
    if (ctx.mainWindow) {
        ctx.mainWindow->openWidget(preview);
        return;
    }
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->resize(900, 700);
    preview->show();
}

}  // namespace

std::optional<ShownReport> previewReport(core::AppContext& ctx, QWidget* parent, const ReportRequest& request,
                                         const QString& title) {
    std::optional<report::ReportData> data = fetch(ctx, parent, request);
    if (!data) return std::nullopt;
    try {
        const report::TemplateLocator locator = locatorFor(ctx, request);
        report::Document pages = report::layoutReport(locator.load(request.templateName), *data, locator.companyFolder());
        auto* preview = new report::PreviewWindow;
        preview->setWindowTitle(title);
        preview->setDocument(pages);
        showPreview(ctx, preview);
        return ShownReport{std::move(*data), std::move(pages)};
    } catch (const report::ReportError& error) {
        ctx.messages.show(error.message(), core::MessageKind::Error);
        return std::nullopt;
    }
}

void designReport(core::AppContext& ctx, QWidget* parent, const ReportRequest& request) {
    std::optional<report::ReportData> data = fetch(ctx, parent, request);
    if (!data) return;
    try {
        report::TemplateEditor editor(locatorFor(ctx, request), request.templateName, std::move(*data), parent);
        editor.exec();
    } catch (const report::ReportError& error) {
        ctx.messages.show(error.message(), core::MessageKind::Error);
    }
}

}  // namespace morva::reports
