#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT notaries complement (notariospublicos) 1.0: the real estate
// conveyed, the deed, the notary, the sellers and the buyers.
namespace fiscora {

extern const ElementType TXMLNotariosPublicos;
extern const ElementType TXMLDescInmuebles;
extern const ElementType TXMLDescInmueble;
extern const ElementType TXMLDatosOperacion;
extern const ElementType TXMLDatosNotario;
extern const ElementType TXMLDatosEnajenante;
extern const ElementType TXMLDatosUnEnajenante;
extern const ElementType TXMLDatosEnajenantesCopSC;
extern const ElementType TXMLDatosEnajenanteCopSC;
extern const ElementType TXMLDatosAdquiriente;
extern const ElementType TXMLDatosUnAdquiriente;
extern const ElementType TXMLDatosAdquirientesCopSC;
extern const ElementType TXMLDatosAdquirienteCopSC;
extern const ComplementType NotariosPublicos;

}  // namespace fiscora
