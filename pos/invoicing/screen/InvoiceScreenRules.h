#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace morva::db {
class Database;
}

namespace morva::invoicing {

// One line of the unbilled list ChkNotas and of the list of notes to invoice.
struct NoteRow {
    qint64 id = 0;
    bool credito = false;
    QString line;
};

// One line of the invoice list LstFacturas: an invoice and its notes.
struct InvoiceRow {
    QString folio;
    QString line;
    bool cancelled = false;
};

// "Nota: 12 - Contado Público en General Importe: $25.50".
QString noteLine(qint64 id, bool credito, qint64 cliente, double total);

// The rows of View_App_FacturasTodas an invoice list is built from.
struct InvoicedNote {
    QString folio;
    QDate fechaFactura;  // read for the first row of each folio only
    qint64 nota = 0;
    QString usuarioCancelacion, fechaCancelacion;  // empty for a live note
};
// One line per run of rows of the same folio; lines over 6000 characters are cut.
std::vector<InvoiceRow> groupInvoices(const std::vector<InvoicedNote>& rows);

// The lists of the invoice screen. Typed numbers and dates are bound.
class InvoiceLists {
public:
    InvoiceLists(db::Database& db, std::function<QDateTime()> now) : db_(db), now_(std::move(now)) {}

    // Activation: unbilled notes with a total above zero of the last three months.
    std::vector<NoteRow> activationNotes();
    // "Reiniciar": the same with zero totals.
    std::vector<NoteRow> recentNotes();
    // The unbilled note `id`, any date; empty when billed or missing.
    std::vector<NoteRow> unbilledNote(qint64 id);
    std::vector<NoteRow> customerNotes(qint64 cliente);
    // "Filtrar": `usuario` 0 = every user; both kinds or neither = no kind condition.
    std::vector<NoteRow> filteredNotes(const QDate& from, const QDate& to, int usuario, bool contado, bool credito);

    // Invoices of the last `days` days (none: every invoice).
    std::vector<InvoiceRow> invoicesOfLastDays(std::optional<int> days);
    std::vector<InvoiceRow> invoicesBetween(const QDate& from, const QDate& to);
    std::vector<InvoiceRow> invoicesOfFolio(const QString& folio);

private:
    std::vector<NoteRow> notes(const QString& where, const QVariantMap& params);
    std::vector<InvoiceRow> invoices(const QString& where, const QVariantMap& params);
    QString threeMonths() const;

    db::Database& db_;
    std::function<QDateTime()> now_;
};

// The days of each entry of CmbDias; "Todo" has no limit.
std::optional<int> periodDays(int index);
QStringList periodNames();

// LstNotas and IndiceNotas2: the notes one invoice covers.
class NotesToInvoice {
public:
    static constexpr int kMaxNotes = 5000;
    enum class Added { Added, Duplicate, Full };

    Added add(const NoteRow& note);
    void clear() { notes_.clear(); }
    const std::vector<NoteRow>& notes() const { return notes_; }
    std::vector<qint64> ids() const;

private:
    std::vector<NoteRow> notes_;
};

// What the invoice screen shows in each invoice mode (ConfTipoFactura).
struct ModeControls {
    bool invoiceNumber = false;  // "No. de Factura", txtfactura
    bool invoiceDate = false;    // "Fecha de Factura:", FechaFac
    bool options = false;        // global, parcialidades, retentions, "No Desglosar IVA", "Previsualizar"
    bool reprint = false;
    bool resend = false;
    bool stampedFiles = false;  // "Guardar XML", "Consultar Timbres", "INE"
    bool usoCfdi = false;
};
ModeControls controlsFor(int mode);

// The print form of a stamped invoice reprinted or resent in a mode: "CFDi"
// in modes 3 and 5, "CFDI33" in mode 6; empty in the other modes.
QString stampedInvoiceForm(int mode);

// The checks of "Generar Factura" and "Previsualizar": the refusal, if any.
std::optional<QString> generateRefusal(bool customerLoaded, int mode, bool usoChosen, bool global);

// A retention percentage as typed: a number from 0 to 100, else nothing.
std::optional<double> retentionRate(const QString& text);

}  // namespace morva::invoicing
