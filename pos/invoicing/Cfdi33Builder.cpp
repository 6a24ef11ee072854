/*
 * Turns the notes of an invoice into a CFDI 3.3 document, with its taxes, totals, original string,
 * seal and XML. check() refuses bad input before a folio is spent. build() then has compute() sum
 * the lines, lets one of two concept builders add the items and the running tax sums, and derives
 * the totals from those sums before sealing. A global invoice gets one item per note, any other
 * one item per line. The tax lists keep the order in which entries are pushed, and the original
 * string follows it, so reordering the pushes changes what is sealed.
 */
#include "pos/invoicing/Cfdi33Builder.h"

#include <QString>

#include <algorithm>
#include <array>

#include "common/Decimal.h"
#include "pos/invoicing/InvoiceLines.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/OriginalString.h"

namespace morva::invoicing {
namespace {

// One table row: the number used to multiply and the six-decimal text used to match and print.
// Both must express the same rate, since a line is found by the text but a global item is taxed by
// the number.
struct IepsSlot {
    double rate;
    const char* text;
};
// The IEPS rates the document groups its transfers by, in this order.
constexpr std::array<IepsSlot, 12> kIepsSlots{{{0.265, "0.265000"},
                                               {0.30, "0.300000"},
                                               {0.53, "0.530000"},
                                               {0.50, "0.500000"},
                                               {1.60, "1.600000"},
                                               {0.304, "0.304000"},
                                               {0.25, "0.250000"},
                                               {0.09, "0.090000"},
                                               {0.08, "0.080000"},
                                               {0.07, "0.070000"},
                                               {0.06, "0.060000"},
                                               {0.03, "0.030000"}}};
using SlotAmounts = std::array<double, kIepsSlots.size()>;

// Compares the printed rate, which avoids testing doubles for equality. A line at 30.4 percent
// becomes "0.304000" and gives index 5; a rate outside the table gives -1, which callers must test
// before indexing.
int slotOf(const std::string& rateText) {
    for (std::size_t i = 0; i < kIepsSlots.size(); ++i)
        if (rateText == kIepsSlots[i].text) return static_cast<int>(i);
    return -1;
}

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }
// Counts characters of the decoded text rather than UTF-8 bytes, so an accented letter is not cut
// in half.
std::string firstChars(const std::string& text, int count) {
    return QString::fromStdString(text).left(count).toStdString();
}
// Text made only of spaces counts as empty and takes the fallback; other text comes back trimmed.
std::string orDefault(const std::string& text, const char* fallback) {
    const std::string value = trimmed(text);
    return value.empty() ? fallback : value;
}
// A value as written into an attribute: bars go, as they go from the original string.
std::string attributeValue(const std::string& text) {
    std::string value = text;
    value.erase(std::remove(value.begin(), value.end(), '|'), value.end());
    // Trimming comes after the bars are gone, so spaces that stood next to a bar go too: "| Ana |"
    // becomes "Ana".
    return trimmed(value);
}
// Turns a printed rate back into a number, so that an amount is worked out from the digits the
// document shows and not from a more precise setting.
double readBack(const std::string& text) {
    double value = 0;
    parseNumber(text, value);
    return value;
}
// Takes a percentage and prints it as a fraction: 16 gives "0.160000".
std::string r6Text(double percent) { return fixedText(percent / 100, 6); }

// The amount arrives as text because callers format it differently: IEPS through plainText, IVA
// and the retentions with two fixed decimals.
TaxEntry rateEntry(double base, const char* impuesto, const std::string& rateText, std::string importe) {
    return {fixedText(base, 2), impuesto, "Tasa", rateText, std::move(importe)};
}

// The value is judged after LimpiaCampo, so one that is empty once cleaned is refused as missing.
void requireValue(const std::string& value, const char* name) {
    if (LimpiaCampo(value).empty())
        throw InvoiceRefusal(QString::fromUtf8(texts::kMissingValue).arg(QLatin1String(name)).toStdString());
}
// The length is that of the cleaned text, counted in QString units rather than bytes, so "ñ"
// counts as one. A value of exactly maxLength passes.
void limitLength(const std::string& value, int maxLength, const char* name) {
    if (QString::fromStdString(LimpiaCampo(value)).size() > maxLength)
        throw InvoiceRefusal(QString::fromUtf8(texts::kValueTooLong).arg(QLatin1String(name)).toStdString());
}
void requireRate(double rate, const char* name) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well. 0
    // and 100 are accepted.
    if (!(rate >= 0 && rate <= 100))
        throw InvoiceRefusal(QString::fromUtf8(texts::kRateOutOfRange).arg(QString::fromUtf8(name)).toStdString());
}
// The document lists its IEPS transfers by the table's rates only: a line at
// any other rate would count in its totals without a transfer, which the SAT
// refuses.
void requireTableIepsRate(const NoteLine& line) {
    if (line.ieps > 0 && slotOf(r6Text(line.ieps)) < 0)
        throw InvoiceRefusal(QString::fromUtf8(texts::kIepsRateOutsideCatalogue)
                                 .arg(QString::fromStdString(plainText(line.ieps)) + QLatin1Char('%'),
                                      QString::fromStdString(trimmed(line.nombre)))
                                 .toStdString());
}

}  // namespace

void Cfdi33Builder::check() const {
    // Notes without lines do not count, so a request holding only empty notes is refused like one
    // with no notes.
    const bool anyLine = std::any_of(in_.notes.begin(), in_.notes.end(),
                                     [](const Note& n) { return !n.lines.empty(); });
    if (!anyLine) throw InvoiceRefusal(texts::kNoLines);
    // This runs before the early return for global invoices because both kinds group their IEPS by
    // the table.
    for (const Note& note : in_.notes)
        for (const NoteLine& line : note.lines) requireTableIepsRate(line);
    requireRate(in_.confIva, "IVA");
    in_.options.ine.check();
    // A retention rate is tested only when its retention is on, so a leftover rate of an unused
    // option does not block the invoice.
    if (in_.options.retainIva) requireRate(in_.options.retainIvaRate, "retención de IVA");
    if (in_.options.retainIsr) requireRate(in_.options.retainIsrRate, "retención de ISR");
    requireValue(in_.issuer.rfc, "Rfc del emisor");
    limitLength(in_.issuer.rfc, 13, "Rfc del emisor");
    requireValue(in_.issuer.regimen, "RegimenFiscal");
    limitLength(in_.issuer.razonSocial, 254, "Nombre del emisor");
    // The branch's postal code wins over the issuer's when it is not blank. compute() makes the
    // same choice, and the two must stay alike or the value tested is not the one written.
    requireValue(trimmed(in_.branchPostalCode).empty() ? in_.issuer.codigoPostal : in_.branchPostalCode,
                 "LugarExpedicion");
    // A global invoice stops here: compute() gives it a fixed receiver and use, and its items
    // carry a fixed description, so the customer and line texts below are not needed.
    if (in_.options.global) return;
    requireValue(in_.customer.rfc, "Rfc del receptor");
    limitLength(in_.customer.rfc, 13, "Rfc del receptor");
    limitLength(in_.customer.razonSocial, 254, "Nombre del receptor");
    // Only the first three characters are tested because compute() writes only those.
    requireValue(firstChars(in_.options.usoCfdi.toStdString(), 3), "UsoCFDI");
    for (const Note& note : in_.notes)
        for (const NoteLine& line : note.lines) {
            requireValue(line.nombre, "Descripcion");
            limitLength(line.nombre, 1000, "Descripcion");
            limitLength(line.unidad, 20, "Unidad");
        }
}

// The order of the steps matters. The certificate number is part of the original string, so it is
// set first; the seal is made over that string; the XML is written last, from the document with
// its seal in place.
Cfdi33Document Cfdi33Builder::build(const std::string& serie, qint64 folio, const std::string& fecha,
                                    const SealMaterial& seal) const {
    Cfdi33Document doc = compute(serie, folio, fecha);
    doc.noCertificado = seal.certificate.certificateNumber();
    doc.certificado = seal.certificate.base64();
    doc.originalString = originalString33(doc);
    doc.sello = sealCfdi33(seal.key, doc.originalString);
    doc.xml = writeXml33(doc);
    return doc;
}

// Fills everything except the certificate, seal, original string and XML. It relies on check()
// having run for the rates and texts, and only repeats the test for lines, since it needs a first
// note.
Cfdi33Document Cfdi33Builder::compute(const std::string& serie, qint64 folio, const std::string& fecha) const {
    const InvoiceOptions& o = in_.options;
    Cfdi33Document doc;
    doc.serie = attributeValue(serie);
    doc.folio = std::to_string(folio);
    doc.fecha = fecha;

    // First pass: the sums of every line.
    const Note* firstNote = nullptr;
    for (const Note& note : in_.notes) {
        if (!firstNote && !note.lines.empty()) firstNote = &note;
        for (const NoteLine& line : note.lines) {
            doc.subTotalValue += linePrice(line, o.noDesglosar).amount;
            if (!o.noDesglosar) doc.lineIva += line.totalIva;
            doc.lineIeps += line.totalIeps;
            doc.ishSum += line.totalIsh;
            if (line.ish > 0) doc.ishRateValue = line.ish;
        }
    }
    if (!firstNote) throw InvoiceRefusal(texts::kNoLines);
    // The sums are rounded once, after the loop, so that rounding differences do not pile up line
    // by line.
    doc.subTotalValue = r2(doc.subTotalValue);
    doc.lineIva = r2(doc.lineIva);
    doc.lineIeps = r2(doc.lineIeps);
    doc.ishSum = r2(doc.ishSum);

    doc.metodoPago = o.parcialidades && !o.global ? "PPD" : "PUE";
    if (!o.global) doc.condicionesDePago = o.credito ? "Crédito" : "Contado";
    // A global invoice covers many notes but states one form of payment, that of the note with the
    // largest total. The comparison is strict, so on a tie the earlier note stays.
    const Note* paymentNote = firstNote;
    if (o.global)
        for (const Note& note : in_.notes)
            if (note.total > paymentNote->total) paymentNote = &note;
    // Payment in instalments is written as "99" whatever the note says; otherwise the first two
    // characters of the note's method are used, or "99" when they are blank.
    doc.formaPago = doc.metodoPago == "PPD" ? "99" : orDefault(firstChars(paymentNote->metodoPago, 2), "99");
    doc.lugarExpedicion = trimmed(in_.branchPostalCode).empty() ? trimmed(in_.issuer.codigoPostal)
                                                                : trimmed(in_.branchPostalCode);
    doc.emisor = {attributeValue(in_.issuer.rfc), attributeValue(in_.issuer.razonSocial),
                  firstChars(trimmed(in_.issuer.regimen), 3), ""};
    // The general public is written under the generic RFC, and the receiver's name stays empty.
    if (o.global) {
        doc.receptorRfc = "XAXX010101000";
        doc.usoCfdi = "P01";
    } else {
        doc.receptorRfc = attributeValue(in_.customer.rfc);
        doc.receptorNombre = attributeValue(in_.customer.razonSocial);
        doc.usoCfdi = firstChars(o.usoCfdi.toStdString(), 3);
    }

    doc.ine = o.ine;
    // This must come before the totals: it fills the transferred and retained sums, and for a
    // global invoice it also recomputes the subtotal.
    if (o.global) addGlobalConcepts(doc);
    else addDetailedConcepts(doc);
    doc.subTotal = fixedText(doc.subTotalValue, 2);

    const bool retaining = o.retainIva || o.retainIsr;
    // With a subtotal of 1000.00, IVA of 160.00, retained IVA of 106.67 and retained ISR of
    // 100.00, the total is 953.33; without retentions it would be 1160.00.
    const double total = retaining ? doc.transferredIva - r2(doc.retainedIva) + doc.subTotalValue +
                                         doc.transferredIeps + doc.ishSum - doc.retainedIsr
                                   : doc.subTotalValue + doc.transferredIva + doc.transferredIeps + doc.ishSum;
    doc.total = fixedText(total, 2);
    doc.totalValue = r2(total);
    // The document-level entry has no base, factor or rate, as the original string takes only its
    // tax code and amount.
    if (o.retainIva) doc.retenciones.push_back({"", "002", "", "", fixedText(doc.retainedIva, 2)});
    if (o.retainIsr) doc.retenciones.push_back({"", "001", "", "", fixedText(doc.retainedIsr, 2)});
    if (!doc.retenciones.empty()) doc.totalRetenidos = fixedText(r2(doc.retainedIva) + r2(doc.retainedIsr), 2);
    // The concept builder has already pushed the IEPS entries, so IVA comes after them here,
    // whereas inside an item IVA comes first.
    if (doc.transferredIva > 0)
        doc.traslados.push_back({"", "002", "Tasa", r6Text(in_.confIva), fixedText(doc.transferredIva, 2)});
    // Without any transfer the total stays empty text instead of becoming "0.00".
    if (!doc.traslados.empty()) doc.totalTrasladados = fixedText(doc.transferredIva + doc.transferredIeps, 2);
    if (doc.ishSum > 0) {
        doc.localTaxes = true;
        doc.ishTotal = plainText(doc.ishSum);
        doc.ishRate = plainText(doc.ishRateValue);
    }
    return doc;
}

// One item per note, sold to the general public.
void Cfdi33Builder::addGlobalConcepts(Cfdi33Document& doc) const {
    const InvoiceOptions& o = in_.options;
    SlotAmounts documentSlots{};
    // compute() has already summed the lines; without this reset each amount would be counted
    // twice.
    doc.subTotalValue = 0;
    for (const Note& note : in_.notes) {
        double noteAmount = 0, ivaBase = 0;
        bool hasIva = false;
        // Per note and rate: the amounts that bear IEPS, and the part of them on lines that also
        // bear IVA. The second is needed because IEPS enters the IVA base only for those lines.
        SlotAmounts slotBase{}, slotBaseWithIva{};
        for (const NoteLine& line : note.lines) {
            const double amount = linePrice(line, o.noDesglosar).amount;
            noteAmount += amount;
            doc.subTotalValue += amount;
            if (line.totalIeps > 0)
                if (const int slot = slotOf(r6Text(line.ieps)); slot >= 0) {
                    slotBase[slot] += amount;
                    if (line.totalIva > 0) slotBaseWithIva[slot] += amount;
                }
            if (line.totalIva > 0) {
                ivaBase += amount;
                hasIva = true;
            }
        }
        // The note is sold as one unit, so its price and amount are equal, and its id identifies
        // the item.
        Concept item{
            "1",        "", "Venta", plainText(noteAmount), plainText(noteAmount), std::to_string(note.id), "ACT",
            "01010101", {}, {}};
        std::vector<TaxEntry> ieps;
        double iepsOfIvaLines = 0;
        for (std::size_t i = 0; i < kIepsSlots.size(); ++i) {
            if (slotBase[i] <= 0) continue;
            // Take two lines at 8 percent IEPS, 100 with IVA and 50 without. The IEPS is 150 x
            // 0.08 = 12.00, but only 100 x 0.08 = 8.00 goes into the IVA base, giving 108 and, at
            // 16 percent, 17.28 of IVA.
            const double amount = slotBase[i] * kIepsSlots[i].rate;
            ieps.push_back({plainText(slotBase[i]), "003", "Tasa", kIepsSlots[i].text, fixedText(amount, 2)});
            // The rounded amount is added, so the document's sums are made of the cents shown in
            // the items and not of hidden fractions.
            documentSlots[i] += r2(amount);
            doc.transferredIeps += r2(amount);
            iepsOfIvaLines += r2(slotBaseWithIva[i] * kIepsSlots[i].rate);
        }
        if (hasIva && !o.noDesglosar) {
            const double base = ivaBase + iepsOfIvaLines;
            const double amount = base * in_.confIva / 100;
            item.traslados.push_back({plainText(base), "002", "Tasa", r6Text(in_.confIva), fixedText(amount, 2)});
            doc.transferredIva += r2(amount);
        }
        // IEPS was computed first because the IVA base needs it, yet it is listed after IVA.
        item.traslados.insert(item.traslados.end(), ieps.begin(), ieps.end());
        doc.conceptos.push_back(std::move(item));
        doc.printedLines.push_back(globalPrintedLine(note));
    }
    // The slots hold the sums of every note, so each rate used gives one document entry, in table
    // order.
    if (doc.lineIeps > 0)
        for (std::size_t i = 0; i < kIepsSlots.size(); ++i)
            if (documentSlots[i] > 0)
                doc.traslados.push_back({"", "003", "Tasa", kIepsSlots[i].text, fixedText(documentSlots[i], 2)});
}

// One item per line of every note.
void Cfdi33Builder::addDetailedConcepts(Cfdi33Document& doc) const {
    const InvoiceOptions& o = in_.options;
    SlotAmounts documentSlots{};
    const std::string ivaRateText = r6Text(in_.confIva);
    for (const Note& note : in_.notes)
        for (const NoteLine& line : note.lines) {
            const LinePrice p = linePrice(line, o.noDesglosar);
            Concept item{plainText(p.quantity),
                         attributeValue(orDefault(line.unidad, "NA")),
                         attributeValue(line.nombre),
                         plainText(p.price),
                         plainText(p.amount),
                         std::to_string(line.codigo),
                         orDefault(line.unidadSat, "XUN"),
                         orDefault(line.claveSat, "01010101"),
                         {},
                         {}};
            // Stays zero for a line without IEPS, so the tax base below needs no separate case.
            double iepsAmount = 0;
            std::vector<TaxEntry> ieps;
            if (line.totalIeps > 0) {
                const std::string rateText = r6Text(line.ieps);
                // Amount and rate are both taken as printed: 100.00 at "0.080000" gives 8.00. The
                // result is rounded here because it feeds both the tax base and the document sums.
                iepsAmount = r2(r2(p.amount) * readBack(rateText));
                ieps.push_back(rateEntry(p.amount, "003", rateText, plainText(iepsAmount)));
                doc.transferredIeps += iepsAmount;
                if (const int slot = slotOf(rateText); slot >= 0) documentSlots[slot] += iepsAmount;
            }
            // One base serves the IVA and both retentions of the line: its amount plus its ISH and
            // IEPS. An amount of 100.00 with 8.00 of IEPS and no ISH gives 108.00.
            const double taxBase = r2(line.totalIsh + p.amount + iepsAmount);
            const auto taxOf = [&](const std::string& rateText) { return taxBase * readBack(rateText); };
            if (line.totalIva > 0 && !o.noDesglosar) {
                const double amount = taxOf(ivaRateText);
                item.traslados.push_back(rateEntry(taxBase, "002", ivaRateText, fixedText(amount, 2)));
                doc.transferredIva += r2(amount);
            }
            item.traslados.insert(item.traslados.end(), ieps.begin(), ieps.end());
            if (o.retainIva) {
                // A retention rate of 10.66667 percent prints as "0.106667", and that figure does
                // the multiplying: a base of 1000.00 retains 106.67.
                const std::string rateText = r6Text(o.retainIvaRate);
                item.retenciones.push_back(rateEntry(taxBase, "002", rateText, fixedText(taxOf(rateText), 2)));
                doc.retainedIva += r2(taxOf(rateText));
            }
            if (o.retainIsr) {
                const std::string rateText = r6Text(o.retainIsrRate);
                item.retenciones.push_back(rateEntry(taxBase, "001", rateText, fixedText(taxOf(rateText), 2)));
                doc.retainedIsr += r2(taxOf(rateText));
            }
            doc.conceptos.push_back(std::move(item));
            doc.printedLines.push_back(detailedPrintedLine(line, p));
        }
    if (doc.lineIeps > 0)
        for (std::size_t i = 0; i < kIepsSlots.size(); ++i)
            if (documentSlots[i] > 0)
                doc.traslados.push_back({"", "003", "Tasa", kIepsSlots[i].text, fixedText(documentSlots[i], 2)});
}

// The seal covers exactly this text, so a value added, dropped or moved here changes the seal. It
// reads only finished texts from the document and calculates nothing.
std::string originalString33(const Cfdi33Document& d) {
    OriginalString s;
    const auto add = [&s](std::initializer_list<std::string> values) {
        for (const std::string& value : values) s.AgregarACadenaOriginal(value);
    };
    add({"3.3", d.serie, d.folio, d.fecha, d.formaPago, d.noCertificado, d.condicionesDePago, d.subTotal, "MXN",
         d.total, "I", d.metodoPago, d.lugarExpedicion});
    add({d.emisor.rfc, d.emisor.razonSocial, d.emisor.regimen});
    add({d.receptorRfc, d.receptorNombre, d.usoCfdi});
    for (const Concept& c : d.conceptos) {
        add({c.claveProdServ, c.noIdentificacion, c.cantidad, c.claveUnidad, c.unidad, c.descripcion, c.valorUnitario,
             c.importe});
        // Within an item transfers come before retentions; at document level below, the order is
        // reversed.
        for (const auto* list : {&c.traslados, &c.retenciones})
            for (const TaxEntry& t : *list) add({t.base, t.impuesto, t.tipoFactor, t.tasaOCuota, t.importe});
    }
    for (const TaxEntry& t : d.retenciones) add({t.impuesto, t.importe});
    add({d.totalRetenidos});
    // Document transfers go in without a base, unlike those of the items.
    for (const TaxEntry& t : d.traslados) add({t.impuesto, t.tipoFactor, t.tasaOCuota, t.importe});
    add({d.totalTrasladados});
    // The ISH total appears twice: once as the sum of the local transfers and once as the amount
    // of the single ISH entry. The block is left out when there is no ISH.
    if (d.localTaxes) add({"1.0", "0", d.ishTotal, "ISH", d.ishRate, d.ishTotal});
    d.ine.appendTo(s);
    return s.closed();
}

}  // namespace morva::invoicing
