/*
 * Describes the local taxes complement: a root with two totals and two kinds of tax line directly
 * beneath it. The descriptor points at the root, and the root at the two line types.
 */
#include "fiscal_library/complements/ImpuestosLocales.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

// The tax lines write plainly: an empty value still gives its attribute.
const ElementType TXMLRetencionesLocales{.className = "TXMLRetencionesLocales",
                                         .attributes = {{"ImpLocRetenido"}, {"TasadeRetencion"}, {"Importe"}},
                                         .textWrite = WriteRule::Plain};
// Same shape as the withheld line, but the tax and rate attributes have other names, so the two
// cannot share one type.
const ElementType TXMLTrasladosLocales{.className = "TXMLTrasladosLocales",
                                       .attributes = {{"ImpLocTrasladado"}, {"TasadeTraslado"}, {"Importe"}},
                                       .textWrite = WriteRule::Plain};
// Two child names can repeat here, so both stand in lists, spelled exactly as in children, where a
// type with one kind of item uses itemTag. The root sets no textWrite and keeps the default,
// unlike its lines.
const ElementType TXMLImpuestosLocales{
    .className = "TXMLImpuestosLocales",
    .attributes = {{"version"}, {"TotaldeRetenciones"}, {"TotaldeTraslados"}},
    .children = {{"RetencionesLocales", &TXMLRetencionesLocales}, {"TrasladosLocales", &TXMLTrasladosLocales}},
    .lists = {"RetencionesLocales", "TrasladosLocales"}};

// The last argument makes binding go by name alone, in any namespace.
const ComplementType ImpuestosLocales{"ImpuestosLocales",
                                      "implocal",
                                      sat::ns("/implocal"),
                                      &TXMLImpuestosLocales,
                                      "version",
                                      "1.0",
                                      "implocal.xsd",
                                      sat::schema("/cfd/implocal/implocal.xsd"),
                                      /*anyNamespace=*/true};

}  // namespace fiscora
