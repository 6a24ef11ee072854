/*
 * Marks a set of notes with a typed invoice number and gathers the datasets that the paper form
 * prints. A request passes cheap checks first, then the template load, then one transaction that
 * locks the number, repeats the number check, marks the notes and reads the form's data from the
 * rows just marked. A reprint skips the marking: it finds the notes by their stored number and
 * goes through the same data function, so both printouts are put together alike. The note list
 * reaches the SQL through bound parameters, with the placeholders spliced into the IN clause.
 */
#include "pos/invoicing/paper/PaperInvoice.h"

#include <QSqlQuery>
#include <set>

#include "common/Decimal.h"
#include "common/NumLetra.h"
#include "pos/domain/CustomerRows.h"
#include "pos/domain/NoteRows.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/NoteIds.h"
#include "pos/invoicing/paper/PaperTexts.h"
#include "schema/Counters.h"
#include "schema/Database.h"
#include "schema/KeyLock.h"
#include "schema/SqlTime.h"

namespace morva::invoicing {

namespace {

QString text(const char* message) { return QString::fromUtf8(message); }

// The LEFT JOIN keeps a line whose Codigo matches no product, with CodProveedor null; an inner
// join there would drop it from the printout. The aliases are the field names the form sees, so
// renaming one changes the form's data. Sorting by k.Id after the name gives lines of the same
// name a fixed order.
report::DataSet lines(db::Database& db, const std::vector<qint64>& notes, bool alphabetical) {
    QVariantMap params;
    const QString in = boundNoteList(notes, params);
    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT k.Id, k.Codigo, k.Nombre, k.Precio, k.Cantidad, k.Subtotal, k.Total, k.Fecha, k.Tipo, k.Saldo, "
            "k.Costo, k.TotalIVA, k.PrecioSIVA * k.Cantidad AS SubtotalIVA, k.PrecioSIVA, k.PrecioEspecial, k.Unidad, "
            "s.Efectivo AS efectivo, s.Cambio AS cambio, s.Tarjeta AS tarjeta, s.Cheque AS cheque, "
            "s.FechaFactura AS fechafactura, s.Factura AS facturafolio, s.InfoDescuento AS InfoDesc, s.Cuenta, "
            "s.MetodoPago, p.CodigoProveedor AS CodProveedor "
            "FROM tbl_app_kardex k INNER JOIN tbl_app_saldos s ON s.Id = k.Saldo "
            "LEFT JOIN tbl_app_productos p ON p.Id = k.Codigo WHERE k.Saldo IN (") +
            in + (alphabetical ? QStringLiteral(") ORDER BY k.Nombre, k.Id") : QStringLiteral(") ORDER BY k.Id")),
        params);
    return report::DataSet::fromQuery(q);
}

// An aggregate without GROUP BY gives one row whatever matches, and its sums are null when no line
// does.
report::DataSet totals(db::Database& db, const std::vector<qint64>& notes) {
    QVariantMap params;
    const QString in = boundNoteList(notes, params);
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT SUM(PrecioSIVA * Cantidad) AS SubtotalIVA, SUM(TotalIVA) AS "
                       "totaldeiva, SUM(Subtotal) AS totaltotal FROM tbl_app_kardex WHERE Saldo IN (") +
            in + QLatin1Char(')'),
        params);
    return report::DataSet::fromQuery(q);
}

double linesTotal(db::Database& db, const std::vector<qint64>& notes) {
    QVariantMap params;
    const QString in = boundNoteList(notes, params);
    return db
        .scalar(QStringLiteral("SELECT SUM(Subtotal) FROM tbl_app_kardex WHERE Saldo IN (") + in + QLatin1Char(')'),
                params)
        .toDouble();
}

}  // namespace

QString paperTemplate(int mode) { return mode == 1 ? QStringLiteral("FacturaPI") : QStringLiteral("FacturaCB"); }

double paperVatRate(db::Database& db, qint64 note, double confIva) {
    // A note that is not found is read as a default header. A stored rate of 0 counts as not set:
    // with confIva 16, a note with 0 prints 16 and a note with 8 prints 8.
    const double own = domain::NoteRows(db).find(note).value_or(domain::NoteHeader{}).Iva;
    return own != 0 ? own : confIva;
}

report::ReportData paperPrintData(db::Database& db, const std::vector<qint64>& notes, qint64 customer, double vatRate,
                                  int mode, bool alphabetical) {
    report::ReportData data;
    data.setDataSet(QStringLiteral("Fdata"), lines(db, notes, alphabetical));
    QSqlQuery client = domain::CustomerRows(db).whole(customer);
    data.setDataSet(QStringLiteral("FDCliente"), report::DataSet::fromQuery(client));
    data.setDataSet(QStringLiteral("FDConLetra"),
                    report::DataSet({QStringLiteral("totalletra")},
                                    {{QString::fromStdString(importeConLetra(linesTotal(db, notes)))}}));
    // The amount in words above is worked out in both modes, while this summing query runs for
    // mode 1 alone.
    if (mode == 1) data.setDataSet(QStringLiteral("DSTotales"), totals(db, notes));
    data.setVariable(QStringLiteral("Notas"), joinedNotes(notes));
    data.setVariable(QStringLiteral("IVA"), QString::fromStdString(plainText(vatRate)) + QLatin1Char('%'));
    return data;
}

// The counter and the series are read in one transaction, so the two belong together. Series "A"
// and number 15 give "A15"; an empty series gives just "15".
QString PaperInvoicing::takeAutomaticNumber() {
    return db_.transaction([&] {
        const qint64 number = db::takeNext(db_, QStringLiteral("FacturaConsecutivo"));
        return db_.scalar(QStringLiteral("SELECT FacturaSerie FROM tbl_app_consecutivos")).toString() +
               QString::number(number);
    });
}

namespace {

// Compared as typed: surrounding blanks make another number.
bool numberTaken(db::Database& db, const QString& number) { return domain::NoteRows(db).invoiceTaken(number); }

// A check that failed again inside the transaction: its message.
struct PaperRefusal {
    // Kept as a bare pointer, so it must point to text that outlives the throw, such as the
    // constants in texts.
    const char* message;
    bool selectNumber;
};

}  // namespace

// A failed check comes back as outcome.refusal, with data left at its default. Other exceptions,
// such as one from the template load or the database, pass through to the caller.
PaperOutcome PaperInvoicing::generate(const PaperRequest& request) {
    PaperOutcome outcome;
    // Trimming serves this test alone: a number of blanks counts as none, but " A15" is checked
    // and stored with its blank.
    if (request.number.trimmed().isEmpty()) {
        outcome.refusal = text(texts::kNoInvoiceNumber);
        return outcome;
    }
    // This early look spares the template load and the transaction for a number that is plainly
    // taken. It holds nothing, so it cannot replace the check made under the lock.
    if (numberTaken(db_, request.number)) {
        outcome.refusal = text(texts::kInvoiceNumberExists);
        outcome.selectNumber = true;
        return outcome;
    }
    if (request.notes.empty()) {
        outcome.refusal = text(texts::kNoNotesChosen);
        return outcome;
    }
    templates_.load(paperTemplate(request.mode));
    // Seconds are dropped: 14:35:48 is stored as 14:35:00.
    const QDateTime when(request.fechaFac.date(),
                         QTime(request.fechaFac.time().hour(), request.fechaFac.time().minute()));
    try {
        outcome.data = db_.transaction([&] {
            // Checked again with the number held: another station taking the
            // number or invoicing one of the notes meanwhile is seen.
            db::lockKey(db_, QStringLiteral("tbl_app_saldos Factura ") + request.number.toCaseFolded());
            // The lock key is case-folded, so requests for "a15" and "A15" contend for the same
            // key. The check must come after the lock, or two stations could both find the number
            // free.
            if (numberTaken(db_, request.number)) throw PaperRefusal{texts::kInvoiceNumberExists, true};
            QVariantMap params{
                {"fecha", db::sqlDateTime(when)}, {"factura", request.number}, {"cliente", request.customer}};
            const QString in = boundNoteList(request.notes, params);
            // Notes whose Factura is null or '0' count as not invoiced; others are left untouched
            // and show up as a shortfall in the row count.
            const QSqlQuery marked = db_.exec(
                QStringLiteral("UPDATE tbl_app_saldos SET FechaFactura = :fecha, Factura = :factura, "
                               "ClienteFactura = :cliente WHERE COALESCE(Factura, '0') = '0' AND Id IN (") +
                    in + QLatin1Char(')'),
                params);
            // The UPDATE touches a row once however often its id is listed, so duplicates must not
            // count: notes 7, 7 and 9 expect 2 rows. If 9 already has an invoice, 1 row is marked
            // and the request is refused. An id that does not exist is refused the same way.
            const std::set<qint64> notes(request.notes.begin(), request.notes.end());
            if (marked.numRowsAffected() != int(notes.size())) throw PaperRefusal{texts::kNotesTaken, false};
            // Read after the UPDATE and in the same transaction, so the fechafactura and
            // facturafolio columns already carry the new values. The VAT rate is taken from the
            // last note of the request.
            return paperPrintData(db_, request.notes, request.customer,
                                  paperVatRate(db_, request.notes.back(), confIva_), request.mode, alphabetical_);
        });
    } catch (const PaperRefusal& refusal) {
        outcome.refusal = text(refusal.message);
        outcome.selectNumber = refusal.selectNumber;
    }
    return outcome;
}

std::optional<report::ReportData> PaperInvoicing::reprint(const QString& folio, int mode) {
    QSqlQuery q = db_.exec(QStringLiteral("SELECT Id, ClienteFactura FROM tbl_app_saldos WHERE Factura = :factura "
                                          "ORDER BY Id"),
                           {{"factura", folio}});
    std::vector<qint64> notes;
    qint64 customer = 0;
    while (q.next()) {
        // The customer comes from the row with the lowest Id; generate writes one customer to all
        // the notes it marks.
        if (notes.empty()) customer = q.value(1).toLongLong();
        notes.push_back(q.value(0).toLongLong());
    }
    if (notes.empty()) return std::nullopt;
    return paperPrintData(db_, notes, customer, paperVatRate(db_, notes.front(), confIva_), mode, alphabetical_);
}

}  // namespace morva::invoicing
