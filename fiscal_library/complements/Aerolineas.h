#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT airline complement (aerolineas) 1.0: the airport use fee of a
// ticket and its other charges. Only ever read.
namespace fiscora {

extern const ElementType TXMLAerolineas;
extern const ElementType TXMLOtrosCargos;
extern const ElementType TXMLCargo;
extern const ComplementType Aerolineas;

}  // namespace fiscora
