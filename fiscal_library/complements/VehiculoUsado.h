#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT used vehicle complement (vehiculousado) 1.0: a used car sold by a
// person, with its customs entries.
namespace fiscora {

extern const ElementType TXMLVehiculoUsado;
extern const ComplementType VehiculoUsado;

}  // namespace fiscora
