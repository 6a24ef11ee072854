#include <libxml/tree.h>

#include "common/XmlDocument.h"
#include "pos/invoicing/cfdi32/Cfdi32Builder.h"

namespace morva::invoicing {
namespace {

constexpr const char* kCfdiNamespace = "http://www.sat.gob.mx/cfd/3";
constexpr const char* kCfdiLocation = "http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd";
constexpr const char* kLocalNamespace = "http://www.sat.gob.mx/implocal";
constexpr const char* kLocalLocation = "http://www.sat.gob.mx/sitio_internet/cfd/implocal/implocal.xsd";

// An element being written; empty optional values are left out.
class Element {
public:
    Element(xmlNode* node) : node_(node) {}
    Element child(const char* name) const { return xmlNewChild(node_, node_->ns, xml::chars(name), nullptr); }
    const Element& set(const char* name, const std::string& value) const {
        xmlNewProp(node_, xml::chars(name), xml::chars(value));
        return *this;
    }
    const Element& optional(const char* name, const std::string& value) const {
        if (!value.empty()) set(name, value);
        return *this;
    }
    xmlNode* node() const { return node_; }

private:
    xmlNode* node_;
};

void writeAddress(const Element& parent, const char* name, const Address& a) {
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
    xml::Document document;
    xmlNode* rootNode = xmlNewNode(nullptr, xml::chars("Comprobante"));
    xmlDocSetRootElement(document.get(), rootNode);
    xmlSetNs(rootNode, xmlNewNs(rootNode, xml::chars(kCfdiNamespace), xml::chars("cfdi")));
    xmlNs* xsi = xmlNewNs(rootNode, xml::chars("http://www.w3.org/2001/XMLSchema-instance"), xml::chars("xsi"));
    std::string location = std::string(kCfdiNamespace) + " " + kCfdiLocation;
    if (d.localTaxes) location += std::string(" ") + kLocalNamespace + " " + kLocalLocation;
    if (d.ine.inUse()) location += std::string(" ") + kIneNamespace + " " + kIneLocation;
    xmlNewNsProp(rootNode, xsi, xml::chars("schemaLocation"), xml::chars(location));
    xmlNs* implocal = d.localTaxes ? xmlNewNs(rootNode, xml::chars(kLocalNamespace), xml::chars("implocal")) : nullptr;
    if (d.ine.inUse()) xmlNewNs(rootNode, xml::chars(kIneNamespace), xml::chars("ine"));

    const Element root(rootNode);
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

    const Element emisor = root.child("Emisor").set("rfc", d.emisorRfc).optional("nombre", d.emisorNombre);
    writeAddress(emisor, "DomicilioFiscal", d.domicilioFiscal);
    if (d.hasBranch) writeAddress(emisor, "ExpedidoEn", d.expedidoEn);
    emisor.child("RegimenFiscal").set("Regimen", d.regimen);
    const Element receptor = root.child("Receptor").set("rfc", d.receptorRfc).optional("nombre", d.receptorNombre);
    writeAddress(receptor, "Domicilio", d.receptorDomicilio);

    const Element concepts = root.child("Conceptos");
    for (const Concept32& c : d.conceptos)
        concepts.child("Concepto")
            .set("cantidad", c.cantidad)
            .set("unidad", c.unidad)
            .set("descripcion", c.descripcion)
            .set("valorUnitario", c.valorUnitario)
            .set("importe", c.importe);

    const Element taxes = root.child("Impuestos");
    if (!d.retenciones.empty()) {
        const Element list = taxes.child("Retenciones");
        for (const Tax32& t : d.retenciones) list.child("Retencion").set("impuesto", t.impuesto).set("importe", t.importe);
    }
    taxes.set("totalImpuestosRetenidos", d.totalRetenidos);
    const Element transfers = taxes.child("Traslados");
    for (const Tax32& t : d.traslados)
        transfers.child("Traslado").set("impuesto", t.impuesto).set("tasa", t.tasa).set("importe", t.importe);
    taxes.set("totalImpuestosTrasladados", d.totalTrasladados);

    // Local taxes and INE share the one cfdi:Complemento the schema allows.
    if (!d.localTaxes && !d.ine.inUse()) return document.serialize();
    const Element complemento = root.child("Complemento");
    if (d.localTaxes) {
        xmlNode* local = xmlNewChild(complemento.node(), implocal, xml::chars("ImpuestosLocales"), nullptr);
        Element(local).set("version", "1.0").set("TotaldeRetenciones", "0").set("TotaldeTraslados", d.ishTotal);
        Element(local)
            .child("TrasladosLocales")
            .set("ImpLocTrasladado", "ISH")
            .set("TasadeTraslado", d.ishRate)
            .set("Importe", d.ishTotal);
    }
    if (d.ine.inUse()) d.ine.writeInto(complemento.node());
    return document.serialize();
}

}  // namespace morva::invoicing
