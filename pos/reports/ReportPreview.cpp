/*
 * Takes a report request from its data to a preview window or to the template editor. Data is
 * fetched first, and the template is loaded and laid out only if that worked. Database faults are
 * caught in fetch() and report faults around the layout or the editor; each becomes an error
 * message, and the callers see an empty optional or simply return. previewData() joins after the
 * fetch, with data it is given.
 */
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
    // A request that names no folder gets the session's own; the shipped templates folder is
    // passed along in either case.
    return {request.templateFolder.isEmpty() ? ctx.session().RutaSistema() : request.templateFolder,
            report::shippedTemplatesFolder()};
}

std::optional<report::ReportData> fetch(core::AppContext& ctx, QWidget* parent, const ReportRequest& request) {
    try {
        // Passes the connection's settings instead of the connection, because a Qt database
        // connection may be used only in the thread that created it.
        return fetchInBackground(ctx.cnn().settings(), request, parent);
    } catch (const db::DbError& error) {
        ctx.messages().show(error.message(), core::MessageKind::Error);
        return std::nullopt;
    }
}

// A child window of the main window; a window of its own outside one.
void showPreview(core::AppContext& ctx, QWidget* preview) {
    if (ctx.mainWindow()) {
        ctx.mainWindow()->openWidget(preview);
        return;
    }
    // Nothing else owns a window shown this way, so it deletes itself when closed.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->resize(900, 700);
    preview->show();
}

std::optional<report::Document> showPages(core::AppContext& ctx, const report::TemplateLocator& locator,
                                          const QString& templateName, const report::ReportData& data,
                                          const QString& title) {
    try {
        // Layout comes before the window is created, so a template that fails to load or lay out
        // leaves no empty preview behind.
        report::Document pages = report::layoutReport(locator.load(templateName), data, locator.companyFolder());
        auto* preview = new report::PreviewWindow;
        preview->setWindowTitle(title);
        preview->setDocument(pages);
        showPreview(ctx, preview);
        return pages;
    } catch (const report::ReportError& error) {
        ctx.messages().show(error.message(), core::MessageKind::Error);
        return std::nullopt;
    }
}

}  // namespace

std::optional<ShownReport> previewReport(core::AppContext& ctx, QWidget* parent, const ReportRequest& request,
                                         const QString& title) {
    std::optional<report::ReportData> data = fetch(ctx, parent, request);
    if (!data) return std::nullopt;
    std::optional<report::Document> pages = showPages(ctx, locatorFor(ctx, request), request.templateName, *data,
                                                      title);
    if (!pages) return std::nullopt;
    // The data is moved only now, since the layout above still needed it.
    return ShownReport{std::move(*data), std::move(*pages)};
}

std::optional<report::Document> previewData(core::AppContext& ctx, const QString& templateName,
                                            const report::ReportData& data, const QString& title) {
    // An empty request names no folder, which makes locatorFor() choose the session's.
    return showPages(ctx, locatorFor(ctx, ReportRequest{}), templateName, data, title);
}

void designReport(core::AppContext& ctx, QWidget* parent, const ReportRequest& request) {
    std::optional<report::ReportData> data = fetch(ctx, parent, request);
    if (!data) return;
    try {
        // The editor takes over the data, which is not used again here, and exec() holds this
        // function until the editor closes.
        report::TemplateEditor editor(locatorFor(ctx, request), request.templateName, std::move(*data), parent);
        editor.exec();
    } catch (const report::ReportError& error) {
        ctx.messages().show(error.message(), core::MessageKind::Error);
    }
}

}  // namespace morva::reports
