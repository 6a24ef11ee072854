/*
 * Describes the electoral complement as three levels of constant element types: the root takes
 * Entidad items, and each Entidad takes Contabilidad items. Each parent points at the type of its
 * children.
 */
#include "fiscal_library/complements/INE.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

const ElementType TXMLContabilidad{.className = "TXMLContabilidad", .attributes = {{"IdContabilidad"}}};
const ElementType TXMLEntidad{.className = "TXMLEntidad",
                              .attributes = {{"ClaveEntidad"}, {"Ambito"}},
                              .children = {{"Contabilidad", &TXMLContabilidad}},
                              .itemTag = "Contabilidad"};
// IdContabilidad is listed here and again in Contabilidad, two levels down; they are separate
// entries, so changing one leaves the other.
const ElementType TXMLINE{.className = "TXMLINE",
                          .attributes = {{"Version"}, {"TipoProceso"}, {"TipoComite"}, {"IdContabilidad"}},
                          .children = {{"Entidad", &TXMLEntidad}},
                          .itemTag = "Entidad"};

// XML names are case-sensitive: Version must keep the capital it has in the root type.
const ComplementType INE{"INE",     "ine", sat::ns("/ine"), &TXMLINE,
                         "Version", "1.0", "ine10.xsd",     sat::schema("/cfd/ine/ine10.xsd")};

}  // namespace fiscora
