/*
 * Turns a filled Cfdi33Document into the XML text of a CFDI 3.3. The values are copied as the
 * texts they already are, with no calculation or rounding, so the seal, the totals and the
 * formatting must be final before the call. ComprobanteWriter owns the tree and supplies the root;
 * the code here adds the children in the order the schema prescribes, and finish() appends the
 * complements and serializes the result.
 */
#include "pos/invoicing/Cfdi33Builder.h"
#include "pos/invoicing/CfdiXmlWriter.h"

namespace morva::invoicing {
namespace {

constexpr const char* kCfdiLocation = "http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv33.xsd";

// For the taxes of a concept, which carry their base. The document's own tax lists are written
// separately below because their entries have fewer attributes.
void writeTax(const XmlElement& list, const char* name, const TaxEntry& t) {
    list.child(name)
        .set("Importe", t.importe)
        .set("TasaOCuota", t.tasaOCuota)
        .set("TipoFactor", t.tipoFactor)
        .set("Impuesto", t.impuesto)
        .set("Base", t.base);
}

}  // namespace

std::string writeXml33(const Cfdi33Document& d) {
    // The writer keeps a pointer to d.ine and reads it again in finish(), so the document must
    // stay alive and unchanged until then.
    ComprobanteWriter writer(kCfdiLocation, {d.localTaxes, d.ishTotal, d.ishRate, &d.ine});
    const XmlElement root = writer.root();
    root.set("Version", "3.3")
        .optional("Serie", d.serie)
        .set("Folio", d.folio)
        .set("Fecha", d.fecha)
        .set("FormaPago", d.formaPago)
        .set("TipoDeComprobante", "I")
        .optional("CondicionesDePago", d.condicionesDePago)
        .set("SubTotal", d.subTotal)
        .set("Moneda", "MXN")
        .set("Total", d.total)
        .set("MetodoPago", d.metodoPago)
        .set("LugarExpedicion", d.lugarExpedicion)
        .set("NoCertificado", d.noCertificado)
        .set("Certificado", d.certificado)
        .set("Sello", d.sello);
    root.child("Emisor")
        .set("RegimenFiscal", d.emisor.regimen)
        .optional("Nombre", d.emisor.razonSocial)
        .set("Rfc", d.emisor.rfc);
    root.child("Receptor").optional("Nombre", d.receptorNombre).set("Rfc", d.receptorRfc).set("UsoCFDI", d.usoCfdi);

    const XmlElement concepts = root.child("Conceptos");
    for (const Concept& c : d.conceptos) {
        const XmlElement item = concepts.child("Concepto");
        item.set("Cantidad", c.cantidad)
            .optional("Unidad", c.unidad)
            .set("Descripcion", c.descripcion)
            .set("ValorUnitario", c.valorUnitario)
            .set("Importe", c.importe)
            .set("NoIdentificacion", c.noIdentificacion)
            .set("ClaveUnidad", c.claveUnidad)
            .set("ClaveProdServ", c.claveProdServ);
        // The schema wants at least one entry in a tax list and one list in a concept's Impuestos,
        // so empty ones are left out altogether. A concept with only transferred taxes gets
        // Traslados and no Retenciones.
        if (c.traslados.empty() && c.retenciones.empty()) continue;
        const XmlElement taxes = item.child("Impuestos");
        if (!c.traslados.empty()) {
            const XmlElement list = taxes.child("Traslados");
            for (const TaxEntry& t : c.traslados) writeTax(list, "Traslado", t);
        }
        if (!c.retenciones.empty()) {
            const XmlElement list = taxes.child("Retenciones");
            for (const TaxEntry& t : c.retenciones) writeTax(list, "Retencion", t);
        }
    }

    // The order of the two lists is the reverse of that in a concept: here the schema puts
    // Retenciones before Traslados. Each total is set only together with its list, as its text is
    // empty when the list is.
    const XmlElement taxes = root.child("Impuestos");
    if (!d.retenciones.empty()) {
        const XmlElement list = taxes.child("Retenciones");
        for (const TaxEntry& t : d.retenciones)
            list.child("Retencion").set("Impuesto", t.impuesto).set("Importe", t.importe);
        taxes.set("TotalImpuestosRetenidos", d.totalRetenidos);
    }
    if (!d.traslados.empty()) {
        const XmlElement list = taxes.child("Traslados");
        for (const TaxEntry& t : d.traslados)
            list.child("Traslado")
                .set("Impuesto", t.impuesto)
                .set("TipoFactor", t.tipoFactor)
                .set("TasaOCuota", t.tasaOCuota)
                .set("Importe", t.importe);
        taxes.set("TotalImpuestosTrasladados", d.totalTrasladados);
    }
    // Must come last, since the schema places Complemento after Impuestos and finish() appends it
    // to the root as it stands.
    return writer.finish();
}

}  // namespace morva::invoicing
