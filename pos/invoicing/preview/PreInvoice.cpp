/*
 * Computes the rows an invoice would have from the notes and options alone, with no database
 * access. Sums over all lines are taken first, then retentions and the total are derived from
 * them, and the totals, line and payment rows are filled from those figures. The mode decides
 * rounding, which columns appear and, for a global invoice, whether notes become one line each, a
 * heading with chunks of text or a single line. The entry function refuses input without lines
 * before building, and the row code relies on this when it takes the first and last note.
 */
#include "pos/invoicing/preview/PreInvoice.h"

#include <QStringList>

#include <algorithm>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "common/NumLetra.h"
#include "pos/invoicing/InvoiceLines.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/SealMaterial.h"

namespace morva::invoicing {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// A piece of the note list of a global pre-invoice starts a new chunk once
// the chunk before it has passed this many characters.
constexpr int kChunkLength = 1000;
const QString kNotesHeading = QStringLiteral("Factura contiene las notas: ");
const QString kNoUnit = QStringLiteral("N/A");

// The sums of every line of every note, rounded as the mode rounds them.
struct Sums {
    double subTotal = 0, iva = 0, ieps = 0, ish = 0, ishRate = 0;
};

// Line prices are rounded before they are added, and the sum is rounded again. Rounding only at
// the end could give a subtotal that differs from the printed lines.
Sums sumsOf(const InvoiceInput& in, int mode) {
    const int priceDecimals = mode == 6 ? 2 : 4;
    Sums s;
    for (const Note& note : in.notes)
        for (const NoteLine& line : note.lines) {
            s.subTotal += linePrice(line, in.options.noDesglosar, priceDecimals).amount;
            // With noDesglosar the VAT sum stays 0; linePrice gets the same flag for the amounts
            // above.
            if (!in.options.noDesglosar) s.iva += line.totalIva;
            s.ieps += line.totalIeps;
            s.ish += line.totalIsh;
            // One rate stands for the whole invoice: the last line with a positive ISH rate sets
            // it, and lines without ISH do not reset it.
            if (line.ish > 0) s.ishRate = line.ish;
        }
    // Taxes and subtotal follow different rules. In mode 3 the subtotal keeps 4 decimals and the
    // taxes 2, in mode 5 both keep 4, and in mode 6 both keep 2.
    const int sumDecimals = mode == 5 ? 4 : 2;
    s.subTotal = roundTo(s.subTotal, mode == 6 ? 2 : 4);
    s.iva = roundTo(s.iva, sumDecimals);
    s.ieps = roundTo(s.ieps, sumDecimals);
    s.ish = roundTo(s.ish, sumDecimals);
    return s;
}

// "12 por un total de $25.50, 15 por un total de $10.00, ..." cut into
// chunks; each chunk ends with the piece that takes it past the limit.
QStringList noteListChunks(const std::vector<Note>& notes) {
    // Pieces are never split, so a chunk may run past the limit: at 990 characters, the 27 of "12
    // por un total de $25.50, " close it at 1017. A chunk of exactly 1000 still takes another
    // piece. Joined without a separator, the chunks give back the full list, including its last ",
    // ".
    QStringList chunks;
    QString chunk;
    for (const Note& note : notes) {
        chunk += QString::number(note.id) + QStringLiteral(" por un total de ") + q(mx::money(note.total)) +
                 QStringLiteral(", ");
        if (chunk.size() > kChunkLength) {
            chunks << chunk;
            chunk.clear();
        }
    }
    if (!chunk.isEmpty()) chunks << chunk;
    return chunks;
}

// Serves one build: the constructor fixes the amounts, and build moves the result out, leaving
// nothing to build from again.
class Builder {
public:
    Builder(const InvoiceInput& in, int mode) : in_(in), o_(in.options), mode_(mode), sums_(sumsOf(in, mode)) {
        pre_.mode = mode;
        // Dividing the VAT by its own rate gives back the taxed base, to which the retention rate
        // applies: VAT 160 at 16 with a retention rate of 10 gives 160 * 10 / 16 = 100. The test
        // on confIva avoids a division by zero.
        retainedIva_ = o_.retainIva && in.confIva > 0 ? sums_.iva * o_.retainIvaRate / in.confIva : 0;
        retainedIsr_ = o_.retainIsr ? sums_.subTotal * o_.retainIsrRate / 100 : 0;
        const bool retaining = o_.retainIva || o_.retainIsr;
        const double ish = o_.global && mode == 6 ? 0 : sums_.ish;
        // With subtotal 1000, VAT 160, no IEPS or ISH, and 100 retained of each tax, the total is
        // 1000 + (160 - 100) - 100 = 960. The retained amounts and the total are not rounded here.
        total_ = retaining ? sums_.subTotal + sums_.ieps + ish + (sums_.iva - retainedIva_) - retainedIsr_
                           : sums_.subTotal + sums_.iva + sums_.ieps + sums_.ish;
    }

    PreInvoice build() {
        addTotals();
        addLines();
        addCfdi();
        return std::move(pre_);
    }

private:
    void addTotals() {
        // A global invoice or mode 3 gets a single totals row. Otherwise there is one row per
        // note, and each repeats the sums of the whole invoice; just the tax name and the discount
        // text come from the note.
        if (o_.global || mode_ == 3) return addTotalsRow(in_.notes.front(), !o_.global);
        for (const Note& note : in_.notes) addTotalsRow(note, true);
    }

    void addTotalsRow(const Note& note, bool ofNote) {
        // The row's Id is the count of rows so far plus one, so it must be worked out before the
        // row is added.
        QVariantMap row{{"Id", qint64(pre_.totals.size() + 1)},
                        {"Folio", 0},
                        {"Cliente", in_.customer.id},
                        {"Subtotal", sums_.subTotal},
                        {"IVA", sums_.iva},
                        {"Total", total_},
                        {"TotalConLetra", q(importeConLetra(total_))},
                        {"ImpuestoNombre", q(taxName(note, in_.confIva))},
                        {"IVARetenido", retainedIva_},
                        {"IEPS", sums_.ieps},
                        {"ISRRetenido", retainedIsr_},
                        {"TasaISRRetenido", o_.retainIsr ? o_.retainIsrRate : 0.0},
                        {"TasaIVARetenido", o_.retainIva ? o_.retainIvaRate : 0.0},
                        {"RazonSocial", q(in_.customer.razonSocial)},
                        {"Nombre", q(in_.customer.nombre)}};
        // Columns that do not apply are left out of the map rather than set to a blank, and the
        // report then shows them as null.
        if (ofNote) row.insert(QStringLiteral("DescuentoAplicado"), q(note.infoDescuento));
        if (mode_ != 3) row.insert(QStringLiteral("ISH"), sums_.ish);
        if (ofNote && mode_ != 3) row.insert(QStringLiteral("TasaISH"), sums_.ishRate);
        // XAXX010101000 is the generic RFC for sales to the general public, used in place of the
        // customer's own on a global invoice.
        if (mode_ == 6)
            row.insert(QStringLiteral("RFCCliente"), o_.global ? QStringLiteral("XAXX010101000") : q(in_.customer.rfc));
        pre_.totals.push_back(std::move(row));
    }

    void addLines() {
        // Mode 6 takes its own path because its lines carry the SAT keys and tax texts. A global
        // line stands for a whole note, so it has no barcode.
        if (mode_ == 6) {
            for (const Note& note : in_.notes) {
                if (o_.global) addPrinted(globalPrintedLine(note), {});
                else
                    for (const NoteLine& line : note.lines)
                        addPrinted(detailedPrintedLine(line, linePrice(line, o_.noDesglosar)), line.codigoDeBarras);
            }
            return;
        }
        if (o_.global) return mode_ == 5 ? addChunkedNoteList() : addNoteListLine();
        for (const Note& note : in_.notes)
            for (const NoteLine& line : note.lines) {
                // Mode 5 recomputes the amount from the rounded price, where mode 3 takes the
                // line's own amount: a price of 3.3333 for quantity 3 shows 9.9999.
                const LinePrice p = linePrice(line, o_.noDesglosar, 4);
                addLine({{"Cantidad", line.cantidad},
                         {"Descripcion", q(line.nombre)},
                         {"PUnitario", p.price},
                         {"Importe", mode_ == 5 ? p.price * p.quantity : p.amount},
                         {"Unidad", q(line.unidad)},
                         {"Codigo", line.codigo},
                         {"CodigoDeBarras", q(line.codigoDeBarras)}});
            }
    }

    void addPrinted(const PrintedLine& l, const std::string& barcode) {
        addLine({{"Cantidad", l.cantidad},
                 {"Descripcion", q(l.descripcion)},
                 {"PUnitario", l.pUnitario},
                 {"Importe", l.importe},
                 {"Unidad", q(l.unidad)},
                 {"Codigo", l.codigo},
                 {"ClaveUnidad", q(l.claveUnidad)},
                 {"ClaveSAT", q(l.claveSat)},
                 {"NoIdentificacion", q(l.noIdentificacion)},
                 {"IEPS", q(l.ieps)},
                 {"IVA", q(l.iva)},
                 {"CodigoDeBarras", q(barcode)}});
    }

    // Mode 5: the heading with the amount, then the note list in chunks.
    void addChunkedNoteList() {
        // The heading alone carries the subtotal and the chunks carry 0, so the lines add up to
        // the subtotal once.
        addNoteListRow(kNotesHeading, sums_.subTotal, sums_.subTotal);
        for (const QString& chunk : noteListChunks(in_.notes)) addNoteListRow(chunk.trimmed(), 0, 0);
    }

    // Mode 3: one line with the whole note list.
    void addNoteListLine() {
        // The chunks are joined back into one text, and chopping 2 characters removes the ", "
        // after the last note.
        const QString list = noteListChunks(in_.notes).join(QString()).chopped(2).trimmed();
        addNoteListRow(kNotesHeading + list, r4(sums_.subTotal), r2(sums_.subTotal));
    }

    void addNoteListRow(const QString& descripcion, double pUnitario, double importe) {
        addLine({{"Cantidad", 1},
                 {"Descripcion", descripcion},
                 {"PUnitario", pUnitario},
                 {"Importe", importe},
                 {"Unidad", kNoUnit},
                 {"Codigo", 0}});
    }

    // Shared by all line forms, so Ids run from 1 without gaps whichever path adds the row.
    void addLine(QVariantMap row) {
        row.insert(QStringLiteral("Id"), qint64(pre_.lines.size() + 1));
        row.insert(QStringLiteral("Folio"), 0);
        pre_.lines.push_back(std::move(row));
    }

    // The payment columns of the last listed note, as the sale stored them.
    void addCfdi() {
        const Note& last = in_.notes.back();
        pre_.cfdi = {{"ID", 1},
                     {"Folio", QStringLiteral("0")},
                     {"MetodoPago", q(last.metodoPago)},
                     {"Cuenta", q(last.cuenta)},
                     {"Comentario", o_.comentarios},
                     {"CondicionesDePago", last.credito ? QStringLiteral("Credito") : QStringLiteral("Contado")}};
        // UsoCFDI exists in mode 6 alone; a global invoice ignores the chosen use and takes the
        // fixed text.
        if (mode_ == 6)
            pre_.cfdi.insert(QStringLiteral("UsoCFDI"), o_.global ? QStringLiteral("P01 -\tPor definir") : o_.usoCfdi);
    }

    // References, not copies: the input must outlive the Builder. It does in buildPreInvoice,
    // where the Builder is a temporary of one statement.
    const InvoiceInput& in_;
    const InvoiceOptions& o_;
    const int mode_;
    const Sums sums_;
    double retainedIva_ = 0, retainedIsr_ = 0, total_ = 0;
    PreInvoice pre_;
};

}  // namespace

PreInvoice buildPreInvoice(const InvoiceInput& input, int mode) {
    // An empty note list fails this test too, which is what makes front() and back() valid in the
    // Builder. One note with a line is enough; others may be empty.
    const bool anyLine = std::any_of(input.notes.begin(), input.notes.end(),
                                     [](const Note& n) { return !n.lines.empty(); });
    if (!anyLine) throw InvoiceRefusal(texts::kNoLines);
    return Builder(input, mode).build();
}

QString preInvoiceTemplate(int mode) {
    if (mode == 6) return QStringLiteral("CFDI33");
    if (mode == 5) return QStringLiteral("CFDi");
    return {};
}

}  // namespace morva::invoicing
