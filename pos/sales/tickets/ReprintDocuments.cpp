/*
 * Reprints stored sale notes, remissions, transfers and withdrawals by number. Each public method
 * runs its work through guarded, which turns report and database errors into a shown message and a
 * false result. A note has its data built and checked before it goes to printNote, a transfer
 * assembles its own datasets for applyPrintRule, and the other two hand the number to a function
 * that prints it.
 */
#include "pos/sales/tickets/ReprintDocuments.h"

#include <QSqlQuery>

#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "pos/core/SettingsStore.h"
#include "pos/devices/PrintRule.h"
#include "pos/domain/NoteRows.h"
#include "pos/sales/documents/DocumentTickets.h"
#include "pos/sales/tickets/TicketData.h"
#include "pos/sales/tickets/TicketNote.h"
#include "pos/sales/tickets/WithdrawalReceipt.h"
#include "reporting/ReportError.h"
#include "schema/Database.h"

namespace morva::sales {
namespace {

// Reads the first row alone. Without rows or without the column the result is 0, which is not
// negative, so note tests for missing lines separately.
double firstTotal(const report::DataSet& lines) {
    const int index = lines.fieldIndex(QStringLiteral("Total"));
    return index < 0 || lines.rowCount() == 0 ? 0.0 : lines.value(0, index).toDouble();
}

}  // namespace

// Catches just these two error types; any other exception reaches the caller. The template can be
// defined here because it is private and its callers are all below.
template <class Work>
bool Reprint::guarded(Work&& work) {
    try {
        return work();
    } catch (const report::ReportError& error) {
        context_.messages.show(error.message(), core::MessageKind::Error);
    } catch (const db::DbError& error) {
        context_.messages.show(error.message(), core::MessageKind::Error);
    }
    return false;
}

bool Reprint::note(int nota) {
    return guarded([&] {
        const std::optional<domain::NoteHeader> header = domain::NoteRows(context_.db).find(nota);
        NotePrint print;
        print.nota = nota;
        report::ReportData data = header ? noteReportData(context_, print) : report::ReportData();
        const report::DataSet* lines = data.dataSet(QStringLiteral("Fdata"));
        // A number without a header leaves data empty and ends here, so header can be dereferenced
        // below without another test.
        if (!lines || lines->rowCount() == 0 || firstTotal(*lines) < 0) {
            context_.messages.show(kNoReimprimible, core::MessageKind::Warning);
            return false;
        }
        const bool credito = header->Credito;
        print.document = !credito           ? core::TicketDocument::Venta
                         : header->Apartado ? core::TicketDocument::Apartado
                                            : core::TicketDocument::VentaCredito;
        print.settings = core::printSettingsOf(context_.conf, print.document);
        // Must be read before data is moved away, because lines points into it.
        print.plainTextTotal = firstTotal(*lines);
        // Replaces the 0 that noteReportData took from print.monedero; credit and layaway notes
        // keep that 0.
        if (!credito) data.setVariable(QStringLiteral("Monedero"), header->SaldoMonedero);
        printNote(context_, print, std::move(data));
        return true;
    });
}

bool Reprint::remission(int remision) {
    return guarded([&] {
        printRemission(context_, remision, false);
        return true;
    });
}

bool Reprint::transfer(int traspaso) {
    return guarded([&] {
        report::ReportData data;
        data.setDataSet(QStringLiteral("Fdata"), readTicketLines(context_.db, transferReprintLines(), traspaso));
        data.setDataSet(QStringLiteral("frxDBDataset2"), core::companyData(context_.db));
        devices::applyPrintRule(context_.printer(),
                                {core::printSettingsOf(context_.conf, core::TicketDocument::Traspaso),
                                 core::templatesOf(core::TicketDocument::Traspaso),
                                 std::move(data),
                                 {},
                                 true});
        return true;
    });
}

bool Reprint::withdrawal(int id) {
    return guarded([&] {
        printWithdrawalReceipt(context_, id);
        return true;
    });
}

}  // namespace morva::sales
