#pragma once

#include <libxml/tree.h>

#include "fiscal_library/binding/ElementType.h"
#include "fiscal_library/binding/XMLNode.h"

// The CFD 2.0/2.2 and CFDI 3.0/3.2 document: one set of element types for
// the four versions; a version simply never writes what it lacks.
namespace fiscora {

extern const ElementType TXMLComprobante;
extern const ElementType TXMLEmisor;
extern const ElementType TXMLT_UbicacionFiscal;
extern const ElementType TXMLT_Ubicacion;
extern const ElementType TXMLRegimenFiscal;
extern const ElementType TXMLReceptor;
extern const ElementType TXMLConceptos;
extern const ElementType TXMLConcepto;
extern const ElementType TXMLT_InformacionAduanera;
extern const ElementType TXMLCuentaPredial;
extern const ElementType TXMLComplementoConcepto;
extern const ElementType TXMLParte;
extern const ElementType TXMLImpuestos;
extern const ElementType TXMLRetenciones;
extern const ElementType TXMLRetencion;
extern const ElementType TXMLTraslados;
extern const ElementType TXMLTraslado;
extern const ElementType TXMLComplemento;
extern const ElementType TXMLAddenda;

// The root `Comprobante` in the CFD 2 namespace (versions 2.0 and 2.2) or in
// the CFDI 3 namespace (3.0 and 3.2); "Interface not supported" otherwise.
TXMLNode GetComprobanteCFD(xmlDoc* doc);
TXMLNode GetComprobanteCFDI(xmlDoc* doc);

}  // namespace fiscora
