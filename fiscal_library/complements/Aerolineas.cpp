/*
 * Describes a complement whose root holds two text attributes and one OtrosCargos child, which in
 * turn collects Cargo entries with a code and an amount.
 */
#include "fiscal_library/complements/Aerolineas.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

const ElementType TXMLCargo{.className = "TXMLCargo", .attributes = {{"CodigoCargo"}, {"Importe"}}};
// Cargo is both child and item tag, so items() yields entries typed by TXMLCargo.
const ElementType TXMLOtrosCargos{.className = "TXMLOtrosCargos",
                                  .attributes = {{"TotalCargos"}},
                                  .children = {{"Cargo", &TXMLCargo}},
                                  .itemTag = "Cargo"};
const ElementType TXMLAerolineas{.className = "TXMLAerolineas",
                                 .attributes = {{"Version"}, {"TUA"}},
                                 .children = {{"OtrosCargos", &TXMLOtrosCargos}}};

const ComplementType Aerolineas{
    "Aerolineas", "aerolineas", sat::ns("/aerolineas"), &TXMLAerolineas, "Version", "1.0", "", ""};

}  // namespace fiscora
