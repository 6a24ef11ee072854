#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT foreign trade complement (cce) 1.0 of an export invoice: the
// operation, the parties' foreign-trade data, the addressee and the goods.
// Its Emisor and Receptor are types of their own, apart from the invoice's.
namespace fiscora::cce {

extern const ElementType TXMLComercioExterior;
extern const ElementType TXMLEmisor;
extern const ElementType TXMLReceptor;
extern const ElementType TXMLDestinatario;
extern const ElementType TXMLDomicilio;
extern const ElementType TXMLMercancias;
extern const ElementType TXMLMercancia;
extern const ElementType TXMLDescripcionesEspecificas;

}  // namespace fiscora::cce

namespace fiscora {
extern const ComplementType ComercioExterior;
}  // namespace fiscora
