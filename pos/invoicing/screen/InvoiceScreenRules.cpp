/*
 * Supplies the invoice screen's lists and decisions without touching a widget. List queries build
 * a condition and bind their values, then pass through one of two shared readers: one turns
 * unbilled notes into display lines, the other reads invoiced notes in folio order and groups them
 * into one line per invoice. The remaining functions are plain rules on the mode, the period, the
 * typed rate and the notes picked for an invoice. Time limits are counted from the clock given at
 * construction, so the lists follow that clock and not the database's.
 */
#include "pos/invoicing/screen/InvoiceScreenRules.h"

#include <QSqlQuery>

#include <algorithm>

#include "common/MexicanFormat.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/remote/RemoteInvoicing.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::invoicing {

namespace {

// Counted in QString characters before the dots are added, so a cut line is 6003 long.
constexpr int kMaxLine = 6000;
// The cancellation date the view gives a live note.
const QString kLiveCancelDate = QStringLiteral("21/12/3000");

// The day is padded to two digits, so day 5 starts the text with "05/". An invalid date gives an
// empty text instead of zeros.
QString invoiceDate(const QDate& d) {
    if (!d.isValid()) return {};
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromStdString(mx::monthAbbreviation(d.month())).toLower())
        .arg(d.year());
}

// The day of a DATETIME column's value: the engine's date, or the ISO text's
// first ten characters (a plain ISO read, as a list reads thousands).
QDate dayOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

}  // namespace

QString noteLine(qint64 id, bool credito, qint64 cliente, double total) {
    // Built in one go: the activation lists thousands of these.
    QString line = QStringLiteral("Nota: ") + QString::number(id) +
                   (credito ? QStringLiteral(" - Credito") : QStringLiteral(" - Contado"));
    // Customer number 0 stands for a sale to the general public, so no number is printed.
    line += cliente != 0 ? QStringLiteral(" Cliente No. ") + QString::number(cliente)
                         : QStringLiteral(" Público en General");
    line += QStringLiteral(" Importe: ") + QString::fromStdString(mx::money(total));
    return line;
}

// Only neighbouring rows are joined, so the rows must arrive with each folio together. Folios A,
// A, B with notes 1, 2, 3 give two lines, the first ending in "1, 2"; the order A, B, A would give
// three lines.
std::vector<InvoiceRow> groupInvoices(const std::vector<InvoicedNote>& rows) {
    std::vector<InvoiceRow> lines;
    for (size_t i = 0; i < rows.size();) {
        // The inner loop starts at row i itself, which equals its own folio, so end passes i and
        // the outer loop moves on.
        size_t end = i;
        QStringList notes;
        while (end < rows.size() && rows[end].folio == rows[i].folio) notes << QString::number(rows[end++].nota);
        // Cancellation data is taken from the last row of the run, while the invoice date is taken
        // from the first, the one row whose date is filled in.
        const InvoicedNote& last = rows[end - 1];
        InvoiceRow row;
        row.folio = rows[i].folio;
        row.cancelled = !last.fechaCancelacion.isEmpty() && last.fechaCancelacion != kLiveCancelDate;
        row.line = QStringLiteral("Factura: ") + row.folio + QLatin1Char(' ') + invoiceDate(rows[i].fechaFactura);
        if (row.cancelled)
            row.line += QStringLiteral(" ***CANCELADA Usuario: ") + last.usuarioCancelacion +
                        QStringLiteral(" Fecha: ") + last.fechaCancelacion + QStringLiteral("***");
        row.line += QStringLiteral(" que contiene las notas: ") + notes.join(QStringLiteral(", "));
        if (row.line.size() > kMaxLine) row.line = row.line.left(kMaxLine) + QStringLiteral("...");
        lines.push_back(std::move(row));
        i = end;
    }
    return lines;
}

// The expression contains the placeholder :now, so each query that uses it must also bind "now".
QString InvoiceLists::threeMonths() const {
    return db_.dialect().addMonths(QStringLiteral(":now"), QStringLiteral("-3"));
}

// The condition is pasted into the SQL right after AND, so it must not be empty and must hold
// placeholders instead of typed values. Factura = '0' is what marks a note as unbilled.
std::vector<NoteRow> InvoiceLists::notes(const QString& where, const QVariantMap& params) {
    QSqlQuery q = db_.exec(
        QStringLiteral("SELECT Id, Credito, Cliente, Total FROM tbl_app_saldos WHERE Factura = '0' AND ") + where +
            QStringLiteral(" ORDER BY Id DESC"),
        params);
    std::vector<NoteRow> rows;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        const bool credito = q.value(1).toBool();
        rows.push_back({id, credito, noteLine(id, credito, q.value(2).toLongLong(), q.value(3).toDouble())});
    }
    return rows;
}

std::vector<NoteRow> InvoiceLists::activationNotes() {
    return notes(QStringLiteral("Total > 0 AND Fecha >= ") + threeMonths(), {{"now", db::sqlDateTime(now_())}});
}

std::vector<NoteRow> InvoiceLists::recentNotes() {
    return notes(QStringLiteral("Fecha >= ") + threeMonths(), {{"now", db::sqlDateTime(now_())}});
}

std::vector<NoteRow> InvoiceLists::unbilledNote(qint64 id) { return notes(QStringLiteral("Id = :id"), {{"id", id}}); }

std::vector<NoteRow> InvoiceLists::customerNotes(qint64 cliente) {
    return notes(QStringLiteral("Cliente = :cliente AND Fecha >= ") + threeMonths(),
                 {{"cliente", cliente}, {"now", db::sqlDateTime(now_())}});
}

std::vector<NoteRow> InvoiceLists::filteredNotes(const QDate& from, const QDate& to, int usuario, bool contado,
                                                 bool credito) {
    // Both ends are included: the range runs from the start of the first day to the end of the
    // last.
    QString where = QStringLiteral("Fecha BETWEEN :desde AND :hasta");
    QVariantMap params{{"desde", db::dayStart(from)}, {"hasta", db::dayEnd(to)}};
    if (usuario != 0) {
        where += QStringLiteral(" AND Usuario = :usuario");
        params.insert(QStringLiteral("usuario"), usuario);
    }
    // When the two flags differ, credito alone tells which kind is wanted: contado true with
    // credito false asks for Credito false. Equal flags add no condition.
    if (contado != credito) where += QStringLiteral(" AND Credito = ") + db_.dialect().boolean(credito);
    return notes(where, params);
}

// Unlike the condition of notes(), this one is either empty or begins with " AND", since the fixed
// part is already complete.
std::vector<InvoiceRow> InvoiceLists::invoices(const QString& where, const QVariantMap& params) {
    // Notes reserved for a remote invoice still unanswered are no invoice yet.
    QVariantMap withPending = params;
    withPending.insert(QStringLiteral("pending"), QString::fromLatin1(kReferencePrefix) + QLatin1Char('%'));
    // Sorting by date and then folio keeps the notes of an invoice next to each other, which the
    // grouping depends on as long as they share one FechaFactura. Id comes last, so notes are
    // listed in ascending order.
    QSqlQuery q = db_.exec(
        QStringLiteral(
            "SELECT Factura, FechaFactura, Id, usuariocancelacion, fechacancelacion FROM View_App_FacturasTodas "
            "WHERE Factura <> '0' AND Factura NOT LIKE :pending") +
            where + QStringLiteral(" ORDER BY FechaFactura DESC, Factura DESC, Id"),
        withPending);
    std::vector<InvoicedNote> rows;
    while (q.next()) {
        QString folio = q.value(0).toString();
        // Must be worked out before folio is moved into the new row. Later rows of the folio skip
        // the date conversion, which saves time on long lists.
        const bool firstOfFolio = rows.empty() || rows.back().folio != folio;
        rows.push_back({std::move(folio), firstOfFolio ? dayOf(q.value(1)) : QDate(), q.value(2).toLongLong(),
                        q.value(3).toString(), q.value(4).toString()});
    }
    return groupInvoices(rows);
}

std::vector<InvoiceRow> InvoiceLists::invoicesOfLastDays(std::optional<int> days) {
    // No number of days means no date condition; 31 days becomes an offset of "-31" from now.
    if (!days) return invoices({}, {});
    return invoices(QStringLiteral(" AND FechaFactura >= ") +
                        db_.dialect().addDays(QStringLiteral(":now"), QString::number(-*days)),
                    {{"now", db::sqlDateTime(now_())}});
}

std::vector<InvoiceRow> InvoiceLists::invoicesBetween(const QDate& from, const QDate& to) {
    return invoices(QStringLiteral(" AND FechaFactura BETWEEN :desde AND :hasta"),
                    {{"desde", db::dayStart(from)}, {"hasta", db::dayEnd(to)}});
}

std::vector<InvoiceRow> InvoiceLists::invoicesOfFolio(const QString& folio) {
    return invoices(QStringLiteral(" AND Factura = :folio"), {{"folio", folio}});
}

// Positions must match periodNames(). The ninth name, index 8, lies past the table and so has no
// limit, as does -1 for no selection.
std::optional<int> periodDays(int index) {
    static const int days[] = {1, 31, 62, 124, 186, 365, 730, 1460};
    if (index >= 0 && index < int(std::size(days))) return days[index];
    return std::nullopt;
}

QStringList periodNames() {
    return {QStringLiteral("Último Día"),      QStringLiteral("Último Mes"),      QStringLiteral("Últimos 2 Meses"),
            QStringLiteral("Últimos 4 Meses"), QStringLiteral("Últimos 6 Meses"), QStringLiteral("Últimos 12 Meses"),
            QStringLiteral("Últimos 2 años"),  QStringLiteral("Últimos 4 Años"),  QStringLiteral("Todo")};
}

// Duplicates are tested before the limit, so a note already in a full list is reported as
// Duplicate, not Full. Neither answer changes the list.
NotesToInvoice::Added NotesToInvoice::add(const NoteRow& note) {
    if (std::any_of(notes_.begin(), notes_.end(), [&](const NoteRow& n) { return n.id == note.id; }))
        return Added::Duplicate;
    if (int(notes_.size()) >= kMaxNotes) return Added::Full;
    notes_.push_back(note);
    return Added::Added;
}

std::vector<qint64> NotesToInvoice::ids() const {
    std::vector<qint64> ids;
    for (const NoteRow& n : notes_) ids.push_back(n.id);
    return ids;
}

// Mode 3 gets the date, options, reprint and resend; mode 6 swaps the date for the stamped files
// and the uso box. A mode outside 1 to 6 keeps only reprint.
ModeControls controlsFor(int mode) {
    ModeControls c;
    c.invoiceNumber = mode == 1 || mode == 2;
    c.invoiceDate = mode >= 1 && mode <= 4;
    c.options = mode == 3 || mode == 5 || mode == 6;
    c.reprint = mode != 4;
    c.resend = c.options;
    c.stampedFiles = mode == 5 || mode == 6;
    c.usoCfdi = mode == 6;
    return c;
}

QString stampedInvoiceForm(int mode) {
    if (mode == 6) return QStringLiteral("CFDI33");
    if (mode == 3 || mode == 5) return QStringLiteral("CFDi");
    return {};
}

// The missing customer is reported first, whatever else is wrong. Mode 6 needs a uso unless the
// invoice is global.
std::optional<QString> generateRefusal(bool customerLoaded, int mode, bool usoChosen, bool global) {
    if (!customerLoaded) return QString::fromUtf8(texts::kNoCustomer);
    if (mode == 6 && !usoChosen && !global) return QString::fromUtf8(texts::kNoUsoCfdi);
    return std::nullopt;
}

std::optional<double> retentionRate(const QString& text) {
    bool ok = false;
    const double rate = text.trimmed().toDouble(&ok);
    if (!ok || rate < 0 || rate > 100) return std::nullopt;
    return rate;
}

}  // namespace morva::invoicing
