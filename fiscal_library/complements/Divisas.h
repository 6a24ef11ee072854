#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT currency exchange complement (divisas) 1.0: the kind of operation.
// Only ever read.
namespace fiscora {

extern const ElementType TXMLDivisas;
extern const ComplementType Divisas;

}  // namespace fiscora
