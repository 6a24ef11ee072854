/*
 * Turns a print job into previews or printed copies on the context's sink, laying out the template
 * chosen by kind for each output.
 */
#include "pos/sales/TicketPrintRule.h"

#include "pos/core/MessageService.h"
#include "reporting/Layout.h"

namespace morva::sales {

report::Document layoutTemplate(const TicketContext& context, const QString& name, const report::ReportData& data) {
    const report::TemplateLocator locator = context.locator();
    return report::layoutReport(locator.load(name), data, locator.companyFolder());
}

void applyPrintRule(const TicketContext& context, const PrintJob& job) {
    const PrintSettings& s = job.settings;
    const QString& name = s.kind == 1 ? job.templates.mini : job.templates.laser;
    if (s.mode == 2) {
        context.sink.preview(layoutTemplate(context, name, job.data), s.printer);
        return;
    }
    if (s.mode != 1) return;
    // Without a plainText function, a kind such as 0 or 3 prints the full-page template.
    const bool plain = job.plainText && s.kind != 1 && s.kind != 2;
    // Three copies ask twice; zero copies print nothing.
    for (int copy = 1; copy <= s.copies; ++copy) {
        if (plain) job.plainText();
        else context.sink.print(layoutTemplate(context, name, job.data), s.printer);
        if (copy < s.copies && job.askBetweenCopies) context.messages.show(kSiguienteCopia);
    }
}

}  // namespace morva::sales
