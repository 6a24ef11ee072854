#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT tax legends complement (leyendasFisc) 1.0: legends, each with the
// fiscal provision and rule it cites.
namespace fiscora {

extern const ElementType TXMLLeyendasFiscales;
extern const ElementType TXMLLeyenda;
extern const ComplementType LeyendasFiscales;

}  // namespace fiscora
