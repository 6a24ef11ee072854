#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT stamp, TimbreFiscalDigital 1.0, that a stamping provider adds.
namespace fiscora {

extern const ElementType TXMLTimbreFiscalDigital;
extern const ComplementType TimbreFiscalDigital;

}  // namespace fiscora
