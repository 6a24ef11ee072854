/*
 * Describes the notaries complement as a tree of constant element types under one root. The
 * properties form a wrapped list, while the deed and the notary are flat elements. Sellers and
 * buyers have matching branches, each with one child for a single person and another for a list of
 * persons with percentages. The descriptor points at the root, and each parent points at its
 * children's types.
 */
#include "fiscal_library/complements/Notarios.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

// One property: its type and its address, all as attributes, so the address needs no child
// element.
const ElementType TXMLDescInmueble{.className = "TXMLDescInmueble",
                                   .attributes = {{"TipoInmueble"},
                                                  {"Calle"},
                                                  {"NoExterior"},
                                                  {"NoInterior"},
                                                  {"Colonia"},
                                                  {"Localidad"},
                                                  {"Referencia"},
                                                  {"Municipio"},
                                                  {"Estado"},
                                                  {"Pais"},
                                                  {"CodigoPostal"}}};
// The wrapper and its item differ by one final s; itemTag must repeat the singular child name.
const ElementType TXMLDescInmuebles{
    .className = "TXMLDescInmuebles", .children = {{"DescInmueble", &TXMLDescInmueble}}, .itemTag = "DescInmueble"};
// The amounts name no value kind, so MontoOperacion, Subtotal and IVA take the same default as the
// dates.
const ElementType TXMLDatosOperacion{
    .className = "TXMLDatosOperacion",
    .attributes = {{"NumInstrumentoNotarial"}, {"FechaInstNotarial"}, {"MontoOperacion"}, {"Subtotal"}, {"IVA"}}};
const ElementType TXMLDatosNotario{.className = "TXMLDatosNotario",
                                   .attributes = {{"CURP"}, {"NumNotaria"}, {"EntidadFederativa"}, {"Adscripcion"}}};

// The single seller has no Porcentaje; that attribute belongs only to the entries of the seller
// list.
const ElementType TXMLDatosUnEnajenante{
    .className = "TXMLDatosUnEnajenante",
    .attributes = {{"Nombre"}, {"ApellidoPaterno"}, {"ApellidoMaterno"}, {"RFC"}, {"CURP"}}};
// The same five attributes as the single seller, plus the share in Porcentaje. The types are
// independent, so a change to the common five must be made in both.
const ElementType TXMLDatosEnajenanteCopSC{
    .className = "TXMLDatosEnajenanteCopSC",
    .attributes = {{"Nombre"}, {"ApellidoPaterno"}, {"ApellidoMaterno"}, {"RFC"}, {"CURP"}, {"Porcentaje"}}};
const ElementType TXMLDatosEnajenantesCopSC{.className = "TXMLDatosEnajenantesCopSC",
                                            .children = {{"DatosEnajenanteCopSC", &TXMLDatosEnajenanteCopSC}},
                                            .itemTag = "DatosEnajenanteCopSC"};
// Holds both forms of seller, one person or a list. Nothing in this type makes them exclude each
// other or ties the choice to CoproSocConyugalE.
const ElementType TXMLDatosEnajenante{
    .className = "TXMLDatosEnajenante",
    .attributes = {{"CoproSocConyugalE"}},
    .children = {{"DatosUnEnajenante", &TXMLDatosUnEnajenante}, {"DatosEnajenantesCopSC", &TXMLDatosEnajenantesCopSC}}};

// The buyer types repeat the seller types attribute for attribute; only the element names differ,
// so keep the two sides in step.
const ElementType TXMLDatosUnAdquiriente{
    .className = "TXMLDatosUnAdquiriente",
    .attributes = {{"Nombre"}, {"ApellidoPaterno"}, {"ApellidoMaterno"}, {"RFC"}, {"CURP"}}};
const ElementType TXMLDatosAdquirienteCopSC{
    .className = "TXMLDatosAdquirienteCopSC",
    .attributes = {{"Nombre"}, {"ApellidoPaterno"}, {"ApellidoMaterno"}, {"RFC"}, {"CURP"}, {"Porcentaje"}}};
const ElementType TXMLDatosAdquirientesCopSC{.className = "TXMLDatosAdquirientesCopSC",
                                             .children = {{"DatosAdquirienteCopSC", &TXMLDatosAdquirienteCopSC}},
                                             .itemTag = "DatosAdquirienteCopSC"};
// The attribute is CoproSocConyugalE on the buyer side too, with the same final E as for the
// seller; do not adapt it to the buyer's name.
const ElementType TXMLDatosAdquiriente{.className = "TXMLDatosAdquiriente",
                                       .attributes = {{"CoproSocConyugalE"}},
                                       .children = {{"DatosUnAdquiriente", &TXMLDatosUnAdquiriente},
                                                    {"DatosAdquirientesCopSC", &TXMLDatosAdquirientesCopSC}}};

// Only DescInmuebles stands in lists, and the name there must match its key in children. The
// repeated elements lie one level lower, under that wrapper's own itemTag.
const ElementType TXMLNotariosPublicos{.className = "TXMLNotariosPublicos",
                                       .attributes = {{"Version"}},
                                       .children = {{"DescInmuebles", &TXMLDescInmuebles},
                                                    {"DatosOperacion", &TXMLDatosOperacion},
                                                    {"DatosNotario", &TXMLDatosNotario},
                                                    {"DatosEnajenante", &TXMLDatosEnajenante},
                                                    {"DatosAdquiriente", &TXMLDatosAdquiriente}},
                                       .lists = {"DescInmuebles"}};

// The element name is in mixed case, but the prefix, namespace and schema file are all in lower
// case; XML treats the two spellings as different names.
const ComplementType NotariosPublicos{"NotariosPublicos",
                                      "notariospublicos",
                                      sat::ns("/notariospublicos"),
                                      &TXMLNotariosPublicos,
                                      "Version",
                                      "1.0",
                                      "notariospublicos.xsd",
                                      sat::schema("/cfd/notariospublicos/notariospublicos.xsd")};

}  // namespace fiscora
