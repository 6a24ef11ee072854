/*
 * Describes the vehicle sales complement: a root that takes customs entries and parts, where each
 * part can take customs entries of its own. The element types sit in an inner namespace, and the
 * descriptor outside it points at the root.
 */
#include "fiscal_library/complements/VentaVehiculos.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora::ventavehiculos {

// The inner namespace lets this type share its name with another customs type; unqualified uses
// below resolve to this one.
const ElementType TXMLT_InformacionAduanera{.className = "TXMLT_InformacionAduanera",
                                            .attributes = {{"numero"}, {"fecha"}, {"aduana"}}};
const ElementType TXMLParte{
    .className = "TXMLParte",
    .attributes = {{"cantidad"}, {"unidad"}, {"noIdentificacion"}, {"descripcion"}, {"valorUnitario"}, {"importe"}},
    .children = {{"InformacionAduanera", &TXMLT_InformacionAduanera}},
    .itemTag = "InformacionAduanera"};
// InformacionAduanera can stand here and inside Parte, with one type for both places, so a change
// to it affects both.
const ElementType TXMLVentaVehiculos{
    .className = "TXMLVentaVehiculos",
    .attributes = {{"version"}, {"ClaveVehicular"}, {"Niv"}},
    .children = {{"InformacionAduanera", &TXMLT_InformacionAduanera}, {"Parte", &TXMLParte}},
    .lists = {"InformacionAduanera", "Parte"}};

}  // namespace fiscora::ventavehiculos

namespace fiscora {

const ComplementType VentaVehiculos{"VentaVehiculos",
                                    "ventavehiculos",
                                    sat::ns("/ventavehiculos"),
                                    &ventavehiculos::TXMLVentaVehiculos,
                                    "version",
                                    "1.1",
                                    "ventavehiculos11.xsd",
                                    sat::schema("/cfd/ventavehiculos/ventavehiculos11.xsd")};

}  // namespace fiscora
