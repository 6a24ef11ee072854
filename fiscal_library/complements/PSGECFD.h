#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT generation-service provider complement (psgecfd), without version:
// the provider's name, tax id, certificate, authorization and seal. Only ever read.
namespace fiscora {

extern const ElementType TXMLPrestadoresDeServiciosDeCFD;
extern const ComplementType PrestadoresDeServiciosDeCFD;

}  // namespace fiscora
