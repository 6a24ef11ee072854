/*
 * Creates the Comprobante root with its namespaces and closes the document with its complements.
 * The same two conditions, local taxes and INE in use, decide in the constructor which namespaces
 * are declared and in finish() which elements are written, so both places must change together.
 * The caller fills the root in between and calls finish() once, because each call would append
 * another Complemento.
 */
#include "pos/invoicing/CfdiXmlWriter.h"

namespace morva::invoicing {
namespace {

constexpr const char* kCfdiNamespace = "http://www.sat.gob.mx/cfd/3";
constexpr const char* kLocalNamespace = "http://www.sat.gob.mx/implocal";
constexpr const char* kLocalLocation = "http://www.sat.gob.mx/sitio_internet/cfd/implocal/implocal.xsd";

}  // namespace

ComprobanteWriter::ComprobanteWriter(const char* cfdiLocation, const CfdiComplements& complements)
    : complements_(complements) {
    xmlNode* rootNode = xmlNewNode(nullptr, xml::chars("Comprobante"));
    xmlDocSetRootElement(document_.get(), rootNode);
    xmlSetNs(rootNode, xmlNewNs(rootNode, xml::chars(kCfdiNamespace), xml::chars("cfdi")));
    xmlNs* xsi = xmlNewNs(rootNode, xml::chars("http://www.w3.org/2001/XMLSchema-instance"), xml::chars("xsi"));
    // schemaLocation is a flat list of pairs, a namespace followed by the address of its schema,
    // all separated by spaces. Each complement in use must add both halves, or the later pairs
    // shift.
    std::string location = std::string(kCfdiNamespace) + " " + cfdiLocation;
    if (complements.localTaxes) {
        location += std::string(" ") + kLocalNamespace + " " + kLocalLocation;
        implocal_ = xmlNewNs(rootNode, xml::chars(kLocalNamespace), xml::chars("implocal"));
    }
    if (complements.ineInUse()) {
        location += std::string(" ") + kIneNamespace + " " + kIneLocation;
        xmlNewNs(rootNode, xml::chars(kIneNamespace), xml::chars("ine"));
    }
    xmlNewNsProp(rootNode, xsi, xml::chars("schemaLocation"), xml::chars(location));
    root_ = XmlElement(rootNode);
}

std::string ComprobanteWriter::finish() {
    // Local taxes and INE share the one cfdi:Complemento the schema allows.
    if (complements_.localTaxes || complements_.ineInUse()) {
        const XmlElement complemento = root_.child("Complemento");
        if (complements_.localTaxes) {
            // childIn() switches to the implocal namespace here; the child made from this element
            // then inherits it.
            const XmlElement local = complemento.childIn(implocal_, "ImpuestosLocales");
            local.set("version", "1.0").set("TotaldeRetenciones", "0").set("TotaldeTraslados", complements_.ishTotal);
            local.child("TrasladosLocales")
                .set("ImpLocTrasladado", "ISH")
                .set("TasadeTraslado", complements_.ishRate)
                .set("Importe", complements_.ishTotal);
        }
        if (complements_.ineInUse()) complements_.ine->writeInto(complemento.node());
    }
    return document_.serialize();
}

}  // namespace morva::invoicing
