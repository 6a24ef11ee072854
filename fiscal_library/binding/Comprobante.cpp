/*
 * Describes the invoice document as constant data: one ElementType per element, listing its
 * attributes and the types of its children. Small helpers build the tables, which link to each
 * other by address from the leaves up to TXMLComprobante. The two functions at the end bind the
 * root of a parsed document to that top table, and differ only in the namespace they ask for.
 */
#include "fiscal_library/binding/Comprobante.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {
namespace {

// Keeps the order of the names, which becomes the declaration order of the attributes.
std::vector<AttributeDef> texts(std::initializer_list<const char*> names) {
    std::vector<AttributeDef> attributes;
    for (const char* name : names) attributes.push_back({name, ValueKind::Text});
    return attributes;
}

// Sets both write rules to NonEmpty, so for the types built here an empty text or a zero integer
// writes nothing. itemTag is for an element that is a collection of one tag; lists is for repeated
// children that sit beside other content.
ElementType element(const char* className, std::vector<AttributeDef> attributes, std::vector<ChildDef> children = {},
                    std::string itemTag = {}, std::vector<std::string> lists = {}) {
    return ElementType{className,        std::move(attributes), std::move(children), std::move(itemTag),
                       std::move(lists), WriteRule::NonEmpty,   WriteRule::NonEmpty};
}

std::vector<AttributeDef> address() {
    return texts({"calle", "noExterior", "noInterior", "colonia", "localidad", "referencia", "municipio", "estado",
                  "pais", "codigoPostal"});
}

// Shared by TXMLConcepto and TXMLParte, so a change here alters both.
std::vector<AttributeDef> conceptAttributes() {
    return texts({"cantidad", "unidad", "noIdentificacion", "descripcion", "valorUnitario", "importe"});
}

std::vector<AttributeDef> comprobante() {
    auto attributes = texts({"version", "serie", "folio", "fecha", "sello"});
    // Added one by one since texts() makes only Text attributes, and at this point to keep the
    // declaration order. With the NonEmpty rule, a document that leaves them at 0 does not get
    // these attributes.
    attributes.push_back({"noAprobacion", ValueKind::Integer});
    attributes.push_back({"anoAprobacion", ValueKind::Integer});
    for (auto& a : texts({"formaDePago", "noCertificado", "certificado", "condicionesDePago", "subTotal", "descuento",
                          "motivoDescuento", "TipoCambio", "Moneda", "total", "tipoDeComprobante", "metodoDePago",
                          "LugarExpedicion", "NumCtaPago", "FolioFiscalOrig", "SerieFolioFiscalOrig",
                          "FechaFolioFiscalOrig", "MontoFolioFiscalOrig"}))
        attributes.push_back(a);
    return attributes;
}

}  // namespace

// Leaves first: each table points at the ones defined above it.
const ElementType TXMLT_UbicacionFiscal = element("TXMLT_UbicacionFiscal", address());
const ElementType TXMLT_Ubicacion = element("TXMLT_Ubicacion", address());
// These constants are visible to other files only because the header declares them extern; a new
// table without such a declaration would have internal linkage.
const ElementType TXMLRegimenFiscal = element("TXMLRegimenFiscal", texts({"Regimen"}));
// RegimenFiscal may repeat next to the single DomicilioFiscal and ExpedidoEn, so it goes in lists
// and itemTag stays empty.
const ElementType TXMLEmisor = element("TXMLEmisor", texts({"rfc", "nombre"}),
                                       {{"DomicilioFiscal", &TXMLT_UbicacionFiscal},
                                        {"ExpedidoEn", &TXMLT_Ubicacion},
                                        {"RegimenFiscal", &TXMLRegimenFiscal}},
                                       {}, {"RegimenFiscal"});
const ElementType TXMLReceptor = element("TXMLReceptor", texts({"rfc", "nombre"}), {{"Domicilio", &TXMLT_Ubicacion}});
const ElementType TXMLT_InformacionAduanera = element("TXMLT_InformacionAduanera",
                                                      texts({"numero", "fecha", "aduana"}));
const ElementType TXMLCuentaPredial = element("TXMLCuentaPredial", texts({"numero"}));
// With no attributes or children registered, attribute() and childType() return null for every
// name on this type.
const ElementType TXMLComplementoConcepto = element("TXMLComplementoConcepto", {});
// Has attributes of its own and is also a collection, whose items are InformacionAduanera.
const ElementType TXMLParte = element("TXMLParte", conceptAttributes(),
                                      {{"InformacionAduanera", &TXMLT_InformacionAduanera}}, "InformacionAduanera");
// Two different tags repeat here, and itemTag can name just one, so both are given in lists.
const ElementType TXMLConcepto = element("TXMLConcepto", conceptAttributes(),
                                         {{"InformacionAduanera", &TXMLT_InformacionAduanera},
                                          {"CuentaPredial", &TXMLCuentaPredial},
                                          {"ComplementoConcepto", &TXMLComplementoConcepto},
                                          {"Parte", &TXMLParte}},
                                         {}, {"InformacionAduanera", "Parte"});
// A plain collection: itemTag names the item, and the child table must hold the same tag so that
// childType() finds its type.
const ElementType TXMLConceptos = element("TXMLConceptos", {}, {{"Concepto", &TXMLConcepto}}, "Concepto");
const ElementType TXMLRetencion = element("TXMLRetencion", texts({"impuesto", "importe"}));
const ElementType TXMLRetenciones = element("TXMLRetenciones", {}, {{"Retencion", &TXMLRetencion}}, "Retencion");
const ElementType TXMLTraslado = element("TXMLTraslado", texts({"impuesto", "tasa", "importe"}));
const ElementType TXMLTraslados = element("TXMLTraslados", {}, {{"Traslado", &TXMLTraslado}}, "Traslado");
// The children stand in schema order, Retenciones before Traslados, and should stay so when the
// table is edited.
const ElementType TXMLImpuestos = element("TXMLImpuestos",
                                          texts({"totalImpuestosRetenidos", "totalImpuestosTrasladados"}),
                                          {{"Retenciones", &TXMLRetenciones}, {"Traslados", &TXMLTraslados}});
const ElementType TXMLComplemento = element("TXMLComplemento", {});
const ElementType TXMLAddenda = element("TXMLAddenda", {});
// Top of the structure; an element missing from this table has no type when looked up by tag from
// the root.
const ElementType TXMLComprobante = element("TXMLComprobante", comprobante(),
                                            {{"Emisor", &TXMLEmisor},
                                             {"Receptor", &TXMLReceptor},
                                             {"Conceptos", &TXMLConceptos},
                                             {"Impuestos", &TXMLImpuestos},
                                             {"Complemento", &TXMLComplemento},
                                             {"Addenda", &TXMLAddenda}});

// Both functions use the same root type, so the namespace of the root is what tells a CFD from a
// CFDI here; the version attribute is not looked at.
TXMLNode GetComprobanteCFD(xmlDoc* doc) { return bindRoot(doc, TXMLComprobante, "Comprobante", sat::CfdNamespace); }

TXMLNode GetComprobanteCFDI(xmlDoc* doc) { return bindRoot(doc, TXMLComprobante, "Comprobante", sat::CfdiNamespace); }

}  // namespace fiscora
