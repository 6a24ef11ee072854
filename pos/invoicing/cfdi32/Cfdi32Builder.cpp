/*
 * Turns the notes of an invoice into a finished CFDI 3.2. check() is meant to run first, as it can
 * refuse the input before a folio is needed; build() then computes the values, adds the
 * certificate, derives the original string, seals it and writes the XML. Amounts are turned into
 * text once, in compute(), and both the original string and the XML read those same texts from the
 * document. That keeps the sealed values and the written ones equal.
 */
#include "pos/invoicing/cfdi32/Cfdi32Builder.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "pos/invoicing/InvoiceLines.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/OriginalString.h"

namespace morva::invoicing {
namespace {

constexpr int kChunkLength = 1000;

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }
// A value as written into an attribute: bars go, as they go from the original string.
std::string attributeValue(const std::string& text) {
    std::string value = text;
    // The bar separates the fields of the original string, so one inside a value would shift the
    // fields after it. Trimming comes last because removing a bar can expose a blank: "| Centro"
    // becomes "Centro".
    value.erase(std::remove(value.begin(), value.end(), '|'), value.end());
    return trimmed(value);
}
Address cleaned(const Address& a) {
    return {attributeValue(a.calle),   attributeValue(a.noExterior),  attributeValue(a.noInterior),
            attributeValue(a.colonia), attributeValue(a.localidad),   attributeValue(a.municipio),
            attributeValue(a.estado),  attributeValue(a.codigoPostal)};
}

void requireValue(const std::string& value, const char* name) {
    // Tested after LimpiaCampo, so a value that has nothing left once cleaned counts as missing.
    if (LimpiaCampo(value).empty())
        throw InvoiceRefusal(QString::fromUtf8(texts::kMissingValue).arg(QLatin1String(name)).toStdString());
}
void requireRate(double rate, const char* name) {
    // Written as a negated range so that NaN is refused too; 0 and 100 are both accepted.
    if (!(rate >= 0 && rate <= 100))
        throw InvoiceRefusal(QString::fromUtf8(texts::kRateOutOfRange).arg(QString::fromUtf8(name)).toStdString());
}

// "12 por un total de $25.50, 15 por ..." in chunks that close once past 1,000 characters.
std::vector<std::string> noteSummary(const std::vector<Note>& notes) {
    std::vector<QString> chunks{QString()};
    for (const Note& note : notes) {
        // The length is tested before a note is added, so a note is never split. A chunk of 990
        // characters still takes one more note and ends above 1,000; the note after that opens a
        // new chunk.
        if (chunks.back().size() > kChunkLength) chunks.emplace_back();
        // A note without lines is listed with 0, whatever its total says.
        chunks.back() += QString::number(note.id) + QStringLiteral(" por un total de ") +
                         QString::fromStdString(mx::money(note.lines.empty() ? 0 : note.total)) + QStringLiteral(", ");
    }
    // Removes the separator after the last note. Earlier chunks keep their comma and lose only the
    // blank after it, in the trim below.
    chunks.back().chop(2);
    std::vector<std::string> kept;
    // With no notes the single chunk is blank and the result is an empty list.
    for (const QString& chunk : chunks)
        if (!chunk.trimmed().isEmpty()) kept.push_back(chunk.trimmed().toStdString());
    return kept;
}

}  // namespace

std::string paymentCodeList(const std::string& metodoPago) {
    // Only these names go, each with its leading dash; a name outside the list stays in the text
    // as it is.
    static const QRegularExpression names(
        QStringLiteral("-Otros|-Efectivo|-Tarjeta de Débito|-Tarjeta de Crédito|-Cheque Nominativo|"
                       "-Transferencia electrónica de fondos"),
        QRegularExpression::CaseInsensitiveOption);
    return QString::fromStdString(metodoPago).remove(names).toStdString();
}

std::string paymentCodes32(const std::string& metodoPago) {
    const std::string codes = paymentCodeList(metodoPago);
    return trimmed(codes).empty() ? "NA" : codes;
}

void Cfdi32Builder::check() const {
    // Notes without lines are accepted as long as another note has one.
    const bool anyLine = std::any_of(in_.notes.begin(), in_.notes.end(),
                                     [](const Note& n) { return !n.lines.empty(); });
    if (!anyLine) throw InvoiceRefusal(texts::kNoLines);
    requireRate(in_.confIva, "IVA");
    in_.options.ine.check();
    requireValue(in_.issuer.rfc, "rfc del emisor");
    const Address& a = addresses_.issuer;
    requireValue(a.calle, "calle del emisor");
    requireValue(a.municipio, "municipio del emisor");
    requireValue(a.estado, "estado del emisor");
    requireValue(a.codigoPostal, "codigoPostal del emisor");
    requireValue(in_.issuer.regimen, "Regimen");
    requireValue(addresses_.lugarExpedicion, "LugarExpedicion");
    requireValue(in_.customer.rfc, "rfc del receptor");
    // A global invoice doesn't write the lines' names, so they aren't required there.
    if (in_.options.global) return;
    for (const Note& note : in_.notes)
        for (const NoteLine& line : note.lines) requireValue(line.nombre, "descripcion");
}

Cfdi32Document Cfdi32Builder::build(const std::string& serie, qint64 folio, const std::string& fecha,
                                    const SealMaterial& seal) const {
    // The steps build on each other: the original string needs the computed values, the seal needs
    // the original string, and the XML carries the seal and the certificate, so it comes last.
    Cfdi32Document doc = compute(serie, folio, fecha);
    doc.noCertificado = seal.certificate.certificateNumber();
    doc.certificado = seal.certificate.base64();
    doc.originalString = originalString32(doc);
    doc.sello = sealCfdi32(seal.key, doc.originalString);
    doc.xml = writeXml32(doc);
    return doc;
}

Cfdi32Document Cfdi32Builder::compute(const std::string& serie, qint64 folio, const std::string& fecha) const {
    const InvoiceOptions& o = in_.options;
    Cfdi32Document doc;
    doc.serie = attributeValue(serie);
    doc.folio = std::to_string(folio);
    doc.fecha = fecha;
    doc.ine = o.ine;

    double iepsRate = 0;
    const Note* firstNote = nullptr;
    for (const Note& note : in_.notes)
        for (const NoteLine& line : note.lines) {
            // The first note that has lines, not simply the first in the list; it supplies the
            // payment method and the account of the whole invoice.
            if (!firstNote) firstNote = &note;
            const LinePrice p = linePrice(line, o.noDesglosar, 4);
            doc.subTotalValue += p.amount;
            // With `noDesglosar` the IVA sum stays 0, so the IVA is neither added to the total nor
            // shown as an amount.
            if (!o.noDesglosar) doc.ivaSum += line.totalIva;
            doc.iepsSum += line.totalIeps;
            doc.ishSum += line.totalIsh;
            // The document has room for one IEPS rate and one ISH rate: the last line with a rate
            // above 0 decides, while the sums cover the lines of all rates.
            if (line.ieps > 0) iepsRate = line.ieps;
            if (line.ish > 0) doc.ishRateValue = line.ish;
            if (!o.global) {
                doc.conceptos.push_back({plainText(p.quantity),
                                         attributeValue(line.unidad.empty() ? "NA" : line.unidad),
                                         attributeValue(line.nombre), plainText(p.price), plainText(p.amount)});
                // Printed lines take the note's own price and multiply it by the quantity here,
                // instead of using the figures from linePrice.
                const double price = o.noDesglosar ? line.precio : line.precioSiva;
                doc.printedLines.push_back({line.cantidad, price, line.cantidad * price, line.nombre, line.unidad, "",
                                            "", "", "", "", line.codigo});
            }
        }
    // Repeats the refusal of check(), because `firstNote` is dereferenced below.
    if (!firstNote) throw InvoiceRefusal(texts::kNoLines);
    // Rounded once after the loop rather than line by line; the retentions and the total are
    // worked out from these rounded sums.
    doc.subTotalValue = r2(doc.subTotalValue);
    doc.ivaSum = r2(doc.ivaSum);
    doc.iepsSum = r2(doc.iepsSum);
    doc.ishSum = r2(doc.ishSum);
    doc.noteChunks = noteSummary(in_.notes);

    // The retained part is the share of the retained rate in the full one. With a rate of 8
    // against 16 and an IVA of 160, 8 / 16 * 160 gives 80.
    if (o.retainIva) doc.retainedIva = r2(o.retainIvaRate / in_.confIva * doc.ivaSum);
    // This rate is a percentage of the subtotal: 10 on 1,000 gives 100.
    if (o.retainIsr) doc.retainedIsr = r2(o.retainIsrRate / 100 * doc.subTotalValue);
    // Retentions are subtracted and the other taxes added. With the figures above and no IEPS or
    // ISH: 160 - 80 + 1,000 - 100 = 980.
    const double total = o.retainIva || o.retainIsr ? doc.ivaSum - doc.retainedIva + doc.subTotalValue + doc.iepsSum +
                                                          doc.ishSum - doc.retainedIsr
                                                    : doc.subTotalValue + doc.ivaSum + doc.iepsSum + doc.ishSum;
    doc.totalValue = r2(total);
    doc.subTotal = plainText(doc.subTotalValue);
    doc.total = plainText(doc.totalValue);
    doc.formaDePago = o.parcialidades ? "Pago en parcialidades" : "Pago en una sola exhibición";
    doc.condicionesDePago = o.credito ? "Crédito" : "Contado";
    doc.metodoDePago = attributeValue(paymentCodes32(firstNote->metodoPago));
    doc.lugarExpedicion = attributeValue(addresses_.lugarExpedicion);
    // The SAT's schema wants an account of at least four characters.
    if (const std::string cuenta = attributeValue(firstNote->cuenta); cuenta.size() >= 4) doc.numCtaPago = cuenta;

    doc.emisorRfc = attributeValue(in_.issuer.rfc);
    doc.emisorNombre = attributeValue(in_.issuer.razonSocial);
    doc.regimen = attributeValue(in_.issuer.regimen);
    doc.domicilioFiscal = cleaned(addresses_.issuer);
    doc.expedidoEn = cleaned(addresses_.branch);
    // The street decides whether the branch address exists: without it the other branch fields are
    // left out of both the original string and the XML.
    doc.hasBranch = !doc.expedidoEn.calle.empty();
    doc.receptorRfc = attributeValue(in_.customer.rfc);
    doc.receptorNombre = attributeValue(in_.customer.razonSocial);
    doc.receptorDomicilio = cleaned(addresses_.customer);

    if (o.global) {
        // One concept carries the whole subtotal and the note list follows as concepts of amount
        // 0, so the concepts still add up to the subtotal.
        doc.conceptos.push_back({"1", "N/A", "Factura contiene las notas:", plainText(roundTo(doc.subTotalValue, 4)),
                                 plainText(doc.subTotalValue)});
        doc.printedLines.push_back(
            {1, doc.subTotalValue, doc.subTotalValue, "Factura contiene las notas:", "N/A", "", "", "", "", "", 0});
        for (const std::string& chunk : doc.noteChunks) {
            doc.conceptos.push_back({"0", "N/A", attributeValue(chunk), "0", "0"});
            doc.printedLines.push_back({0, 0, 0, chunk, "N/A", "", "", "", "", "", 0});
        }
    }

    if (o.retainIva) doc.retenciones.push_back({"IVA", "", plainText(doc.retainedIva)});
    if (o.retainIsr) doc.retenciones.push_back({"ISR", "", plainText(doc.retainedIsr)});
    doc.totalRetenidos = plainText(r2(doc.retainedIva + doc.retainedIsr));
    if (doc.iepsSum > 0) doc.traslados.push_back({"IEPS", plainText(iepsRate), plainText(doc.iepsSum)});
    // IVA is listed even when its sum is 0, so there is at least one transferred tax; IEPS appears
    // only with an amount.
    doc.traslados.push_back({"IVA", plainText(in_.confIva), plainText(doc.ivaSum)});
    doc.totalTrasladados = plainText(r2(doc.ivaSum + doc.iepsSum));
    if (doc.ishSum > 0) {
        doc.localTaxes = true;
        doc.ishTotal = plainText(doc.ishSum);
        doc.ishRate = plainText(doc.ishRateValue);
    }
    return doc;
}

// The order of the fields is fixed by the standard, and the seal is valid only for this exact
// order. Serie, folio and certificate are not part of the chain. A field added here has to be
// written by writeXml32 with the same text, and the other way round.
std::string originalString32(const Cfdi32Document& d) {
    OriginalString s;
    const auto add = [&s](std::initializer_list<std::string> values) {
        for (const std::string& value : values) s.AgregarACadenaOriginal(value);
    };
    const auto address = [&add](const Address& a) {
        add({a.calle, a.noExterior, a.noInterior, a.colonia, a.localidad, a.municipio, a.estado, "México",
             a.codigoPostal});
    };
    add({"3.2", d.fecha, "ingreso", d.formaDePago, d.condicionesDePago, d.subTotal, "MXN", d.total, d.metodoDePago,
         d.lugarExpedicion, d.numCtaPago});
    add({d.emisorRfc, d.emisorNombre});
    address(d.domicilioFiscal);
    if (d.hasBranch) address(d.expedidoEn);
    add({d.regimen, d.receptorRfc, d.receptorNombre});
    address(d.receptorDomicilio);
    for (const Concept32& c : d.conceptos) add({c.cantidad, c.unidad, c.descripcion, c.valorUnitario, c.importe});
    for (const Tax32& t : d.retenciones) add({t.impuesto, t.importe});
    add({d.totalRetenidos});
    for (const Tax32& t : d.traslados) add({t.impuesto, t.tasa, t.importe});
    add({d.totalTrasladados});
    // These are the version, the retained total, the transferred total, then the name, rate and
    // amount of the one local tax. The total and the amount are equal because ISH is the only one.
    if (d.localTaxes) add({"1.0", "0", d.ishTotal, "ISH", d.ishRate, d.ishTotal});
    d.ine.appendTo(s);
    return s.closed();
}

}  // namespace morva::invoicing
