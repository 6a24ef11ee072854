/*
 * Describes the used vehicle complement: a root with the vehicle's attributes that takes
 * InformacionAduanera items. The item type is not defined here but comes in through an include, so
 * a change to it reaches this complement as well.
 */
#include "fiscal_library/complements/VehiculoUsado.h"

#include "fiscal_library/binding/Comprobante.h"
#include "fiscal_library/binding/Sat.h"

namespace fiscora {

// Only the address of the customs type is taken, so it does not matter which source file's
// constants are initialized first.
const ElementType TXMLVehiculoUsado{.className = "TXMLVehiculoUsado",
                                    .attributes = {{"Version"},
                                                   {"montoAdquisicion"},
                                                   {"montoEnajenacion"},
                                                   {"claveVehicular"},
                                                   {"marca"},
                                                   {"tipo"},
                                                   {"modelo"},
                                                   {"numeroMotor"},
                                                   {"numeroSerie"},
                                                   {"NIV"},
                                                   {"valor"}},
                                    .children = {{"InformacionAduanera", &TXMLT_InformacionAduanera}},
                                    .itemTag = "InformacionAduanera"};

// Version has a capital, while most attributes beside it begin in lower case; it must match the
// root type's spelling.
const ComplementType VehiculoUsado{
    "VehiculoUsado", "vehiculousado", sat::ns("/vehiculousado"), &TXMLVehiculoUsado,
    "Version",       "1.0",           "vehiculousado.xsd",       sat::schema("/cfd/vehiculousado/vehiculousado.xsd")};

}  // namespace fiscora
