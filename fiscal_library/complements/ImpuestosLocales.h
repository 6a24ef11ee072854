#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT local taxes complement (implocal) 1.0: totals and the lines of
// local taxes withheld and transferred.
namespace fiscora {

extern const ElementType TXMLImpuestosLocales;
extern const ElementType TXMLRetencionesLocales;
extern const ElementType TXMLTrasladosLocales;
extern const ComplementType ImpuestosLocales;

}  // namespace fiscora
