/*
 * Lays out the foreign trade complement as constant tables that the binding layer follows by tag.
 * The root table leads to the parties, the addressee and the goods, and each nested table is
 * reached through the address stored in its parent's children. The tables hold no document data;
 * they decide which names a typed view accepts and which table a child view receives. The
 * ComplementType at the end joins the root table to its prefix, namespace, version and schema.
 */
#include "fiscal_library/complements/ComercioExterior.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora::cce {

const ElementType TXMLEmisor{.className = "TXMLEmisor", .attributes = {{"Curp"}}};
const ElementType TXMLReceptor{.className = "TXMLReceptor", .attributes = {{"Curp"}, {"NumRegIdTrib"}}};
const ElementType TXMLDomicilio{.className = "TXMLDomicilio",
                                .attributes = {{"Calle"},
                                               {"NumeroExterior"},
                                               {"NumeroInterior"},
                                               {"Colonia"},
                                               {"Localidad"},
                                               {"Referencia"},
                                               {"Municipio"},
                                               {"Estado"},
                                               {"Pais"},
                                               {"CodigoPostal"}}};
// Asking for the address with child("Domicilio") appends an empty element when there is none;
// findChild tests for it without changing the document.
const ElementType TXMLDestinatario{.className = "TXMLDestinatario",
                                   .attributes = {{"NumRegIdTrib"}, {"Rfc"}, {"Curp"}, {"Nombre"}},
                                   .children = {{"Domicilio", &TXMLDomicilio}}};
const ElementType TXMLDescripcionesEspecificas{.className = "TXMLDescripcionesEspecificas",
                                               .attributes = {{"Marca"}, {"Modelo"}, {"SubModelo"}, {"NumeroSerie"}}};
// DescripcionesEspecificas is listed twice on purpose: the children entry gives the type, and
// itemTag lets items() return all of them. child() would stop at the first. Quantities and values
// are text here, so their digits are kept as written and any conversion is up to the caller.
const ElementType TXMLMercancia{.className = "TXMLMercancia",
                                .attributes = {{"NoIdentificacion"},
                                               {"FraccionArancelaria"},
                                               {"CantidadAduana"},
                                               {"UnidadAduana"},
                                               {"ValorUnitarioAduana"},
                                               {"ValorDolares"}},
                                .children = {{"DescripcionesEspecificas", &TXMLDescripcionesEspecificas}},
                                .itemTag = "DescripcionesEspecificas"};
// A pure container: with no attributes declared, get and set reject every name. Goods are reached
// as items().item(0), typed by TXMLMercancia.
const ElementType TXMLMercancias{
    .className = "TXMLMercancias", .children = {{"Mercancia", &TXMLMercancia}}, .itemTag = "Mercancia"};
// TipoCambioUSD and TotalUSD are text attributes, so getInteger on them throws logic_error.
const ElementType TXMLComercioExterior{.className = "TXMLComercioExterior",
                                       .attributes = {{"Version"},
                                                      {"TipoOperacion"},
                                                      {"ClaveDePedimento"},
                                                      {"CertificadoOrigen"},
                                                      {"NumCertificadoOrigen"},
                                                      {"NumeroExportadorConfiable"},
                                                      {"Incoterm"},
                                                      {"Subdivision"},
                                                      {"Observaciones"},
                                                      {"TipoCambioUSD"},
                                                      {"TotalUSD"}},
                                       .children = {{"Emisor", &TXMLEmisor},
                                                    {"Receptor", &TXMLReceptor},
                                                    {"Destinatario", &TXMLDestinatario},
                                                    {"Mercancias", &TXMLMercancias}}};

}  // namespace fiscora::cce

namespace fiscora {

const ComplementType ComercioExterior{"ComercioExterior",
                                      "cce",
                                      sat::ns("/ComercioExterior"),
                                      &cce::TXMLComercioExterior,
                                      "Version",
                                      "1.0",
                                      "ComercioExterior10.xsd",
                                      sat::schema("/cfd/ComercioExterior/ComercioExterior10.xsd")};

}  // namespace fiscora
