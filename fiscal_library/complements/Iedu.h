#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT educational institutions complement (iedu) 1.0 of one concept:
// the pupil's data.
namespace fiscora {

extern const ElementType TXMLInstEducativas;
extern const ComplementType Iedu;

}  // namespace fiscora
