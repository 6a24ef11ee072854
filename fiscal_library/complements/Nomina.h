#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT payroll complement (nomina) 1.1: the employee, the pay period and
// the lists of earnings, deductions, disability leaves and overtime.
namespace fiscora {

extern const ElementType TXMLNomina;
extern const ElementType TXMLPercepciones;
extern const ElementType TXMLPercepcion;
extern const ElementType TXMLDeducciones;
extern const ElementType TXMLDeduccion;
extern const ElementType TXMLIncapacidades;
extern const ElementType TXMLIncapacidad;
extern const ElementType TXMLHorasExtras;
extern const ElementType TXMLHorasExtra;
extern const ComplementType Nomina;

}  // namespace fiscora
