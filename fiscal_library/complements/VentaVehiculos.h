#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT vehicle sales complement (ventavehiculos) 1.1 of one concept: the
// vehicle key and number, its customs entries and the parts sold with it.
// Its customs entry and part are types of their own, apart from the invoice's.
namespace fiscora::ventavehiculos {

extern const ElementType TXMLVentaVehiculos;
extern const ElementType TXMLT_InformacionAduanera;
extern const ElementType TXMLParte;

}  // namespace fiscora::ventavehiculos

namespace fiscora {
extern const ComplementType VentaVehiculos;
}  // namespace fiscora
