#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT IEPS crediting complement (aieps) 1.0 of one concept: the fuel
// tariff whose IEPS is credited.
namespace fiscora {

extern const ElementType TXMLAcreditamientoIEPS;
extern const ComplementType AcreditamientoIEPS;

}  // namespace fiscora
