#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT CFDIRegistroFiscal 1.0 complement: one folio. Only ever read.
namespace fiscora {

extern const ElementType TXMLCFDIRegistroFiscal;
extern const ComplementType CFDIRegistroFiscal;

}  // namespace fiscora
