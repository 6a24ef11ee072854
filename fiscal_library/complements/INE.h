#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT INE 1.0 complement: electoral-process data.
namespace fiscora {

extern const ElementType TXMLINE;
extern const ElementType TXMLEntidad;
extern const ElementType TXMLContabilidad;
extern const ComplementType INE;

}  // namespace fiscora
