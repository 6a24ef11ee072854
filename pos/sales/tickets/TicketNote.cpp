/*
 * Gathers what a sale note's templates read and prints the note, its plain-text copy or the page
 * that opens the cash drawer. Callers build the data with noteReportData, may adjust its
 * variables, and then give it up to printNote. That function wraps it in a print job and leaves
 * the choice of output to applyPrintRule, offering the plain-text copy for cash notes only.
 */
#include "pos/sales/tickets/TicketNote.h"

#include "pos/core/Settings.h"
#include "pos/core/SettingsStore.h"
#include "pos/devices/PrintRule.h"
#include "pos/domain/NoteRows.h"
#include "pos/sales/tickets/TicketData.h"
#include "pos/sales/tickets/TicketText.h"
#include "schema/Clock.h"
#include "schema/Database.h"

namespace morva::sales {
namespace {

double firstValue(const report::DataSet& set, const char* field) {
    const int index = set.fieldIndex(QLatin1String(field));
    return index < 0 || set.rowCount() == 0 ? 0.0 : set.value(0, index).toDouble();
}

}  // namespace

report::ReportData noteReportData(const TicketContext& context, const NotePrint& note) {
    db::Database& db = context.db;
    // A null customer becomes 0 and is looked up like any other number.
    const int cliente = domain::NoteRows(db).customer(note.nota).toInt();
    report::DataSet lines = readTicketLines(db, saleNoteLines(db, core::isOne(context.conf.ConfOrdenAlfabetico)),
                                            note.nota);
    // Has to be read before lines is moved into data; it is the amount put into words below.
    const double total = firstValue(lines, "Total");
    report::ReportData data;
    data.setDataSet(QStringLiteral("Fdata"), std::move(lines));
    // Loaded once and stored under two names, because templates refer to the company by either.
    const report::DataSet company = core::companyData(db);
    data.setDataSet(QStringLiteral("frxDBDataset2"), company);
    data.setDataSet(QStringLiteral("FDDatosPrincipal"), company);
    data.setDataSet(QStringLiteral("FDCliente"), customerRow(db, cliente));
    data.setDataSet(QStringLiteral("DSDatosExtrasNotas"), noteExtraData(db, note.nota));
    data.setDataSet(QStringLiteral("FDConLetraenprincipal"), totalInWords(total));
    data.setDataSet(QStringLiteral("FDAdeudo"), customerDebt(db, cliente));
    data.setVariable(QStringLiteral("MensajeRPM"), note.mensajeRPM);
    data.setVariable(QStringLiteral("Monedero"), note.monedero);
    data.setVariable(QStringLiteral("nombrecliente"), QString());
    return data;
}

// Both datasets are dereferenced untested, so data must come from noteReportData or hold the same
// two names. The header carries the time of printing and the current user, not those of the sale.
void printPlainText(const TicketContext& context, const report::ReportData& data, const NotePrint& note) {
    const TicketTextHeader header{note.nota, note.plainTextTotal, context.clock.now(), context.userName};
    context.sink.writeText(ticketTextLines(*data.dataSet(QStringLiteral("Fdata")),
                                           *data.dataSet(QStringLiteral("frxDBDataset2")), header, context.conf),
                           context.conf.ConfPuertoImpresora);
    context.sink.print(devices::layoutTemplate(context.locator(), QStringLiteral("Dummy"), {}), QString());
}

void printNote(const TicketContext& context, const NotePrint& note, report::ReportData data) {
    devices::PrintJob job{note.settings, core::templatesOf(note.document), std::move(data), {}, true};
    // The data has been moved into job, so the callback reads it from there. It refers to local
    // variables and must not be kept after applyPrintRule returns.
    if (note.document == core::TicketDocument::Venta) job.plainText = [&] { printPlainText(context, job.data, note); };
    devices::applyPrintRule(context.printer(), job);
}

void openCashDrawer(const TicketContext& context, const QString& printer) {
    context.sink.print(devices::layoutTemplate(context.locator(), QStringLiteral("Dummy"), {}), printer);
}

}  // namespace morva::sales
