#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT donees complement (donat) 1.1: the donee's authorization and the
// donation legend, which starts as the standard one.
namespace fiscora {

extern const ElementType TXMLDonatarias;
extern const ComplementType Donatarias;
extern const char* const DefaultDoneeLegend;

}  // namespace fiscora
