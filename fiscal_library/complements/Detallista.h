#pragma once

#include "fiscal_library/binding/ComplementWrapper.h"

// The SAT retail detail complement (detallista): the commercial detail of an
// invoice (orders, parties, payment terms, line items, totals). Only ever
// read. Values that are not attributes are text-only child elements; where
// one element name stands in several places, each place has its own type.
namespace fiscora::detallista {

extern const ElementType TXMLDetallista;
extern const ElementType TXMLOrderIdentification;
extern const ElementType TXMLAdditionalInformation_0;
extern const ElementType TXMLBuyer;
extern const ElementType TXMLSeller;
extern const ElementType TXMLShipTo;
extern const ElementType TXMLInvoiceCreator;
extern const ElementType TXMLCurrency;
extern const ElementType TXMLPaymentTerms;
extern const ElementType TXMLLineItem;
extern const ElementType TXMLTotalAllowanceCharge;

}  // namespace fiscora::detallista

namespace fiscora {
extern const ComplementType Detallista;
}  // namespace fiscora
