/*
 * Turns a print job into a preview or printed copies by laying out the chosen template with the
 * job's data and handing the result to the sink; the cancellation rule adjusts the job first.
 */
#include "pos/devices/PrintRule.h"

#include "reporting/Layout.h"

namespace morva::devices {

report::Document layoutTemplate(const report::TemplateLocator& locator, const QString& name,
                                const report::ReportData& data) {
    return report::layoutReport(locator.load(name), data, locator.companyFolder());
}

void applyPrintRule(const Printer& printer, const PrintJob& job) {
    const PrintSettings& s = job.settings;
    const QString& name = s.kind == 1 ? job.templates.mini : job.templates.laser;
    if (s.mode == 2) {
        printer.sink.preview(layoutTemplate(printer.locator, name, job.data), s.printer);
        if (job.afterCopy) job.afterCopy();
        return;
    }
    if (s.mode != 1) return;
    // Without a plainText callback, kind 0 falls back to the laser template.
    const bool plain = job.plainText && s.kind != 1 && s.kind != 2;
    for (int copy = 1; copy <= s.copies; ++copy) {
        if (plain) job.plainText();
        else printer.sink.print(layoutTemplate(printer.locator, name, job.data), s.printer);
        if (job.afterCopy) job.afterCopy();
        if (copy < s.copies && job.askBetweenCopies) printer.say(kSiguienteCopia);
    }
}

void applyCancellationPrintRule(const Printer& printer, const PrintJob& job) {
    if (job.settings.kind != 1 && job.settings.kind != 2) return;
    PrintJob rule = job;
    // Changes a copy, since the caller's job is const. Mode 0 becomes 2, so it previews here
    // although the shared rule would do nothing.
    if (rule.settings.mode != 1) rule.settings.mode = 2;
    applyPrintRule(printer, rule);
}

}  // namespace morva::devices
