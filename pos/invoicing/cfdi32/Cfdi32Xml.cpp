/*
 * Writes a computed CFDI 3.2 as XML text, without calculating or checking anything. It needs a
 * document whose seal and certificate are already filled in, as build() leaves it. Elements are
 * created in the order the schema asks for, and the conditions on optional parts follow those of
 * originalString32, so that the XML holds what was sealed.
 */
#include "pos/invoicing/CfdiXmlWriter.h"
#include "pos/invoicing/cfdi32/Cfdi32Builder.h"

namespace morva::invoicing {
namespace {

constexpr const char* kCfdiLocation = "http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd";

// The country is written even when the rest of the address is empty, because originalString32 adds
// "México" for each address too.
void writeAddress(const XmlElement& parent, const char* name, const Address& a) {
    parent.child(name)
        .optional("calle", a.calle)
        .optional("noExterior", a.noExterior)
        .optional("noInterior", a.noInterior)
        .optional("colonia", a.colonia)
        .optional("localidad", a.localidad)
        .optional("municipio", a.municipio)
        .optional("estado", a.estado)
        .set("pais", "México")
        .optional("codigoPostal", a.codigoPostal);
}

}  // namespace

std::string writeXml32(const Cfdi32Document& d) {
    // The local tax and INE data go to the writer at the start. The INE part is passed as a
    // pointer into `d`, which outlives the writer.
    ComprobanteWriter writer(kCfdiLocation, {d.localTaxes, d.ishTotal, d.ishRate, &d.ine});
    const XmlElement root = writer.root();
    root.set("version", "3.2")
        .optional("serie", d.serie)
        .set("folio", d.folio)
        .set("fecha", d.fecha)
        .set("tipoDeComprobante", "ingreso")
        .set("formaDePago", d.formaDePago)
        .set("condicionesDePago", d.condicionesDePago)
        .set("subTotal", d.subTotal)
        .set("Moneda", "MXN")
        .set("total", d.total)
        .set("metodoDePago", d.metodoDePago)
        .set("LugarExpedicion", d.lugarExpedicion)
        .optional("NumCtaPago", d.numCtaPago)
        .set("noCertificado", d.noCertificado)
        .set("certificado", d.certificado)
        .set("sello", d.sello);

    const XmlElement emisor = root.child("Emisor").set("rfc", d.emisorRfc).optional("nombre", d.emisorNombre);
    writeAddress(emisor, "DomicilioFiscal", d.domicilioFiscal);
    // The same flag decides in originalString32; a different test here would make the XML disagree
    // with the seal.
    if (d.hasBranch) writeAddress(emisor, "ExpedidoEn", d.expedidoEn);
    emisor.child("RegimenFiscal").set("Regimen", d.regimen);
    const XmlElement receptor = root.child("Receptor").set("rfc", d.receptorRfc).optional("nombre", d.receptorNombre);
    writeAddress(receptor, "Domicilio", d.receptorDomicilio);

    const XmlElement concepts = root.child("Conceptos");
    // The concepts keep their order, which in a global invoice puts the subtotal line before the
    // note list.
    for (const Concept32& c : d.conceptos)
        concepts.child("Concepto")
            .set("cantidad", c.cantidad)
            .set("unidad", c.unidad)
            .set("descripcion", c.descripcion)
            .set("valorUnitario", c.valorUnitario)
            .set("importe", c.importe);

    const XmlElement taxes = root.child("Impuestos");
    // The list element is left out when nothing is retained, so no empty Retenciones is written.
    if (!d.retenciones.empty()) {
        const XmlElement list = taxes.child("Retenciones");
        for (const Tax32& t : d.retenciones)
            list.child("Retencion").set("impuesto", t.impuesto).set("importe", t.importe);
    }
    // Written without any retention as well, since originalString32 always adds this total.
    taxes.set("totalImpuestosRetenidos", d.totalRetenidos);
    // Needs no test for an empty list: compute() always adds the IVA entry.
    const XmlElement transfers = taxes.child("Traslados");
    for (const Tax32& t : d.traslados)
        transfers.child("Traslado").set("impuesto", t.impuesto).set("tasa", t.tasa).set("importe", t.importe);
    taxes.set("totalImpuestosTrasladados", d.totalTrasladados);

    return writer.finish();
}

}  // namespace morva::invoicing
