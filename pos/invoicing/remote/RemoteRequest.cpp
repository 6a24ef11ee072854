/*
 * Turns the notes of an invoice request into the ComprobanteRemota record and fills the caller's
 * RemoteAmounts on the way. One pass over the note lines adds up the amounts and, unless the
 * invoice is global, builds a concept per line; the sums are then rounded, retentions and total
 * derived from them, and the tax and header fields written from the results. The sums are added
 * onto what the caller passes, so RemoteAmounts must come in fresh. Its lastNote points into the
 * input's notes, so the input has to outlive it.
 */
#include "pos/invoicing/remote/RemoteRequest.h"

#include <QString>
#include <QStringList>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "common/NumLetra.h"
#include "pos/invoicing/InvoiceLines.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/SealMaterial.h"
#include "pos/invoicing/cfdi32/Cfdi32Builder.h"

namespace morva::invoicing::remote {
namespace {

DetallesConcepto detail() { return {TipoCalculoPartida::PARTIDA, "0.00"}; }

// "Factura contiene las notas: 12 por un total de $23.20, 15 por un total de $6.38".
std::string globalDescription(const std::vector<Note>& notes) {
    QString text = QStringLiteral("Factura contiene las notas: ");
    QStringList entries;
    for (const Note& note : notes)
        entries << QString::number(note.id) + QStringLiteral(" por un total de ") +
                       QString::fromStdString(mx::money(note.total));
    return (text + entries.join(QStringLiteral(", "))).trimmed().toStdString();
}

}  // namespace

std::string ivaTaxName(double rate) { return "IVA (IVA " + plainText(rate) + "%)"; }
double noteVatRate(const Note& note, double confIva) { return note.iva != 0 ? note.iva : confIva; }

ComprobanteRemota remoteComprobante(const InvoiceInput& in, const ReceptorR& receptor, const CompanyData& company,
                                    const std::string& referencia, RemoteAmounts& a) {
    const InvoiceOptions& o = in.options;
    ComprobanteRemota c;
    std::vector<ConceptoR> concepts;
    for (const Note& note : in.notes)
        for (const NoteLine& line : note.lines) {
            const LinePrice p = linePrice(line, o.noDesglosar, 4);
            a.subTotal += p.amount;
            // With noDesglosar a.iva stays 0, and the IVA transfer further down is still written,
            // with an amount of 0.
            if (!o.noDesglosar) a.iva += line.totalIva;
            a.ieps += line.totalIeps;
            a.ish += line.totalIsh;
            // The record has a single IEPS entry, so the last positive rate wins: lines at 8, 0
            // and 26.5 leave 26.5. ISH works the same way.
            if (line.ieps > 0) a.iepsRate = line.ieps;
            if (line.ish > 0) a.ishRate = line.ish;
            a.lastNote = &note;
            if (!o.global)
                concepts.push_back({fixedText(p.quantity, 4), line.unidad.empty() ? "Pza." : line.unidad,
                                    std::to_string(line.codigo), line.nombre, fixedText(p.price, 4),
                                    fixedText(p.amount, 2), detail()});
        }
    // lastNote is set inside the inner loop, so null here means that no note had a line. The code
    // below dereferences it freely because of this check.
    if (!a.lastNote) throw InvoiceRefusal(texts::kNoLines);
    // This must run before the rounding below, because the price keeps four decimals of the raw
    // sum: 100.12346 gives a price of 100.1235 and an amount of 100.12.
    if (o.global)
        concepts.push_back({"1", "N/A", "N/A", globalDescription(in.notes), plainText(roundTo(a.subTotal, 4)),
                            plainText(r2(a.subTotal)), detail()});
    a.subTotal = r2(a.subTotal);
    a.iva = r2(a.iva);
    a.ieps = r2(a.ieps);
    a.ish = r2(a.ish);

    ImpuestosR taxes;
    if (!o.retainIva && !o.retainIsr) {
        taxes.totalImpuestosRetenidos = "0.00";
        a.total = a.subTotal + a.iva + a.ieps + a.ish;
    } else {
        // The rate is a percentage of the base, so dividing by confIva, which must not be 0, makes
        // it a share of the IVA. A rate of 10.6667 with confIva 16 and an IVA of 160 retains
        // 106.67.
        if (o.retainIva) a.retainedIva = r2(o.retainIvaRate * 100 / in.confIva / 100 * a.iva);
        if (o.retainIsr) a.retainedIsr = r2(o.retainIsrRate / 100 * a.subTotal);
        taxes.totalImpuestosRetenidos = plainText(a.retainedIva + a.retainedIsr);
        a.total = a.subTotal + a.ieps + a.ish + (a.iva - a.retainedIva) - a.retainedIsr;
        std::vector<RetencionR> retentions;
        if (o.retainIva)
            retentions.push_back({"IVA", plainText(a.retainedIva), "IVA (IVA " + plainText(o.retainIvaRate) + "%)"});
        if (o.retainIsr)
            retentions.push_back({"ISR", plainText(a.retainedIsr), "ISR (ISR " + plainText(o.retainIsrRate) + "%)"});
        taxes.Retenciones = std::move(retentions);
    }
    a.total = r2(a.total);
    // ISH is left out of this sum, though a.total includes it: it travels in the local taxes
    // complement instead.
    taxes.totalImpuestosTrasladados = plainText(r2(a.iva + a.ieps));
    a.tmpiva = noteVatRate(*a.lastNote, in.confIva);
    std::vector<TrasladoR> transfers{{"IVA", plainText(a.tmpiva), plainText(a.iva), ivaTaxName(a.tmpiva)}};
    if (a.ieps > 0) transfers.push_back({"IEPS", plainText(a.iepsRate), plainText(a.ieps), "IEPS"});
    taxes.Traslados = std::move(transfers);
    if (a.ish > 0)
        c.ComplementoImpuestosLocales = ImpuestosLocalesR{
            "0.00", plainText(a.ish), std::nullopt,
            std::vector<TrasladoLocalR>{{"ISH", plainText(a.ishRate), plainText(a.ish), "ISH"}}};
    a.totalConLetra = importeConLetra(a.total);

    c.formaDePago = o.parcialidades ? "Pago en parcialidades" : "Pago en una sola exhibición";
    c.condicionesDePago = o.credito ? "Crédito" : "Contado";
    c.subTotal = plainText(a.subTotal);
    c.descuento = "0.00";
    c.Moneda = "MXN";
    c.total = plainText(a.total);
    // Payment method and account come from the last note read, whatever the earlier notes say.
    c.metodoDePago = paymentCodeList(a.lastNote->metodoPago);
    c.LugarExpedicion = company.contacto5;
    c.NumCtaPago = a.lastNote->cuenta;
    c.Receptor = receptor;
    c.Conceptos = std::move(concepts);
    c.Impuestos = std::move(taxes);
    c.RegimenesFiscales = std::vector<RegimenFiscalR>{{company.regimen}};
    c.Referencia = referencia;
    c.ClaveCFDI = "FAC";
    c.PorcentajeDescuento = "0.00";
    c.ImporteConLetra = a.totalConLetra;
    return c;
}

}  // namespace morva::invoicing::remote
