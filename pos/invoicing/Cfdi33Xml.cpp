#include <libxml/tree.h>

#include "common/XmlDocument.h"
#include "pos/invoicing/Cfdi33Builder.h"

namespace morva::invoicing {
namespace {

constexpr const char* kCfdiNamespace = "http://www.sat.gob.mx/cfd/3";
constexpr const char* kCfdiLocation = "http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv33.xsd";
constexpr const char* kLocalNamespace = "http://www.sat.gob.mx/implocal";
constexpr const char* kLocalLocation = "http://www.sat.gob.mx/sitio_internet/cfd/implocal/implocal.xsd";

// Writes elements in one namespace; empty optional values are left out.
class Writer {
public:
    Writer(xmlNode* node, xmlNs* ns) : node_(node), ns_(ns) {}
    Writer child(const char* name) const { return {xmlNewChild(node_, ns_, xml::chars(name), nullptr), ns_}; }
    Writer childIn(xmlNs* ns, const char* name) const {
        return {xmlNewChild(node_, ns, xml::chars(name), nullptr), ns};
    }
    const Writer& set(const char* name, const std::string& value) const {
        xmlNewProp(node_, xml::chars(name), xml::chars(value));
        return *this;
    }
    const Writer& optional(const char* name, const std::string& value) const {
        if (!value.empty()) set(name, value);
        return *this;
    }
    xmlNode* node() const { return node_; }

private:
    xmlNode* node_;
    xmlNs* ns_;
};

void writeTax(const Writer& list, const char* name, const TaxEntry& t) {
    list.child(name)
        .set("Importe", t.importe)
        .set("TasaOCuota", t.tasaOCuota)
        .set("TipoFactor", t.tipoFactor)
        .set("Impuesto", t.impuesto)
        .set("Base", t.base);
}

}  // namespace

std::string writeXml33(const Cfdi33Document& d) {
    xml::Document document;
    xmlNode* rootNode = xmlNewNode(nullptr, xml::chars("Comprobante"));
    xmlDocSetRootElement(document.get(), rootNode);
    xmlNs* cfdi = xmlNewNs(rootNode, xml::chars(kCfdiNamespace), xml::chars("cfdi"));
    xmlSetNs(rootNode, cfdi);
    xmlNs* xsi = xmlNewNs(rootNode, xml::chars("http://www.w3.org/2001/XMLSchema-instance"), xml::chars("xsi"));
    xmlNs* implocal = d.localTaxes ? xmlNewNs(rootNode, xml::chars(kLocalNamespace), xml::chars("implocal")) : nullptr;
    std::string location = std::string(kCfdiNamespace) + " " + kCfdiLocation;
    if (d.localTaxes) location += std::string(" ") + kLocalNamespace + " " + kLocalLocation;
    if (d.ine.inUse()) {
        location += std::string(" ") + kIneNamespace + " " + kIneLocation;
        xmlNewNs(rootNode, xml::chars(kIneNamespace), xml::chars("ine"));
    }
    xmlNewNsProp(rootNode, xsi, xml::chars("schemaLocation"), xml::chars(location));

    const Writer root(rootNode, cfdi);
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

    const Writer concepts = root.child("Conceptos");
    for (const Concept& c : d.conceptos) {
        const Writer item = concepts.child("Concepto");
        item.set("Cantidad", c.cantidad)
            .optional("Unidad", c.unidad)
            .set("Descripcion", c.descripcion)
            .set("ValorUnitario", c.valorUnitario)
            .set("Importe", c.importe)
            .set("NoIdentificacion", c.noIdentificacion)
            .set("ClaveUnidad", c.claveUnidad)
            .set("ClaveProdServ", c.claveProdServ);
        if (c.traslados.empty() && c.retenciones.empty()) continue;
        const Writer taxes = item.child("Impuestos");
        if (!c.traslados.empty()) {
            const Writer list = taxes.child("Traslados");
            for (const TaxEntry& t : c.traslados) writeTax(list, "Traslado", t);
        }
        if (!c.retenciones.empty()) {
            const Writer list = taxes.child("Retenciones");
            for (const TaxEntry& t : c.retenciones) writeTax(list, "Retencion", t);
        }
    }

    const Writer taxes = root.child("Impuestos");
    if (!d.retenciones.empty()) {
        const Writer list = taxes.child("Retenciones");
        for (const TaxEntry& t : d.retenciones) list.child("Retencion").set("Impuesto", t.impuesto).set("Importe", t.importe);
        taxes.set("TotalImpuestosRetenidos", d.totalRetenidos);
    }
    if (!d.traslados.empty()) {
        const Writer list = taxes.child("Traslados");
        for (const TaxEntry& t : d.traslados)
            list.child("Traslado")
                .set("Impuesto", t.impuesto)
                .set("TipoFactor", t.tipoFactor)
                .set("TasaOCuota", t.tasaOCuota)
                .set("Importe", t.importe);
        taxes.set("TotalImpuestosTrasladados", d.totalTrasladados);
    }
    // Local taxes and INE share one cfdi:Complemento.
    const Writer complemento = d.localTaxes || d.ine.inUse() ? root.child("Complemento") : root;
    if (d.localTaxes) {
        const Writer local = complemento.childIn(implocal, "ImpuestosLocales");
        local.set("version", "1.0").set("TotaldeRetenciones", "0").set("TotaldeTraslados", d.ishTotal);
        local.child("TrasladosLocales")
            .set("ImpLocTrasladado", "ISH")
            .set("TasadeTraslado", d.ishRate)
            .set("Importe", d.ishTotal);
    }
    if (d.ine.inUse()) d.ine.writeInto(complemento.node());
    return document.serialize();
}

}  // namespace morva::invoicing
