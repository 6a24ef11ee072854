/*
 * Lays out the detallista complement as a tree of constant tables, from single-value leaves up to
 * the document root. A view starts at the root table and picks up the next table by tag at each
 * step down. Values come in three forms: attributes, text-only child elements marked TextChild,
 * and an element's own text, which no table declares and elementText reads. Repeated children are
 * named in lists, or in itemTag where an element serves as a collection. Reading through child or
 * get can add what is missing, so even a lookup may change the document.
 */
#include "fiscal_library/complements/Detallista.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora::detallista {
namespace {
// Shortens the entries below. An entry with this kind lives in a child element's text, so it is
// read with getChildText and written with setChildText; get and set reject it with logic_error.
constexpr ValueKind TextChild = ValueKind::TextChild;
}

// Leaves first: each table points at the ones defined above it.
const ElementType TXMLRequestForPaymentIdentification{.className = "TXMLRequestForPaymentIdentification",
                                                      .attributes = {{"entityType", TextChild}}};
// The instruction's words sit in a child element that is itself called text, next to the code
// attribute. getChildText("text") reads the first such element.
const ElementType TXMLSpecialInstruction{.className = "TXMLSpecialInstruction",
                                         .attributes = {{"code"}, {"text", TextChild}}};
// The numeric suffix belongs to the table's name only; the tag in the document is the key used in
// the parent's children. Separate tables let the same tag have a different shape under another
// parent.
const ElementType TXMLReferenceIdentification_0{.className = "TXMLReferenceIdentification_0", .attributes = {{"type"}}};
// Both entries for referenceIdentification are needed: lists permits
// list("referenceIdentification"), and children supplies the type of its items. Without the first,
// list throws logic_error.
const ElementType TXMLOrderIdentification{.className = "TXMLOrderIdentification",
                                          .attributes = {{"ReferenceDate", TextChild}},
                                          .children = {{"referenceIdentification", &TXMLReferenceIdentification_0}},
                                          .lists = {"referenceIdentification"}};
const ElementType TXMLReferenceIdentification_1{.className = "TXMLReferenceIdentification_1", .attributes = {{"type"}}};
// Here the references are the element's own items, so they are reached with items(). Calling
// list("referenceIdentification") would throw, because the tag is not in lists.
const ElementType TXMLAdditionalInformation_0{.className = "TXMLAdditionalInformation_0",
                                              .children = {{"referenceIdentification", &TXMLReferenceIdentification_1}},
                                              .itemTag = "referenceIdentification"};
// Its references are text-only items.
const ElementType TXMLDeliveryNote{.className = "TXMLDeliveryNote",
                                   .attributes = {{"ReferenceDate", TextChild}},
                                   .lists = {"referenceIdentification"}};
const ElementType TXMLPersonOrDepartmentName{.className = "TXMLPersonOrDepartmentName",
                                             .attributes = {{"text", TextChild}}};
const ElementType TXMLContactInformation{.className = "TXMLContactInformation",
                                         .children = {{"personOrDepartmentName", &TXMLPersonOrDepartmentName}}};
// A contact name lies three steps down: child("contactInformation"),
// child("personOrDepartmentName"), then getChildText("text"). Each step appends its element when
// absent, so a plain read can leave the whole chain behind.
const ElementType TXMLBuyer{.className = "TXMLBuyer",
                            .attributes = {{"gln", TextChild}},
                            .children = {{"contactInformation", &TXMLContactInformation}}};
const ElementType TXMLAlternatePartyIdentification_0{.className = "TXMLAlternatePartyIdentification_0",
                                                     .attributes = {{"type"}}};
const ElementType TXMLSeller{.className = "TXMLSeller",
                             .attributes = {{"gln", TextChild}},
                             .children = {{"alternatePartyIdentification", &TXMLAlternatePartyIdentification_0}}};
// These four tags may repeat and hold bare text, so a city is read as
// list("city").item(0).elementText(). getChildText("city") throws logic_error, as the tag is not
// declared as a text child.
const ElementType TXMLNameAndAddress_0{.className = "TXMLNameAndAddress_0",
                                       .lists = {"name", "streetAddressOne", "city", "postalCode"}};
const ElementType TXMLShipTo{.className = "TXMLShipTo",
                             .attributes = {{"gln", TextChild}},
                             .children = {{"nameAndAddress", &TXMLNameAndAddress_0}}};
const ElementType TXMLAlternatePartyIdentification_1{.className = "TXMLAlternatePartyIdentification_1",
                                                     .attributes = {{"type"}}};
// Same tags as in TXMLNameAndAddress_0, but each is a single text child, so a city is read with
// getChildText("city") and list("city") throws.
const ElementType TXMLNameAndAddress_1{
    .className = "TXMLNameAndAddress_1",
    .attributes = {
        {"name", TextChild}, {"streetAddressOne", TextChild}, {"city", TextChild}, {"postalCode", TextChild}}};
const ElementType TXMLInvoiceCreator{.className = "TXMLInvoiceCreator",
                                     .attributes = {{"gln", TextChild}},
                                     .children = {{"alternatePartyIdentification", &TXMLAlternatePartyIdentification_1},
                                                  {"nameAndAddress", &TXMLNameAndAddress_1}}};
// The document-level form of Customs carries only a gln. The form inside a line item is
// TXMLCustoms_1, which adds a date, a party identification and a name.
const ElementType TXMLCustoms_0{.className = "TXMLCustoms_0", .attributes = {{"gln", TextChild}}};
// The ISO code is an attribute, while the rate is a text child. As text, a rate of "1.000000"
// comes back digit for digit. Each currencyFunction is a list item read with elementText.
const ElementType TXMLCurrency{.className = "TXMLCurrency",
                               .attributes = {{"currencyISOCode"}, {"rateOfChange", TextChild}},
                               .lists = {"currencyFunction"}};
const ElementType TXMLTimePeriodDue{.className = "TXMLTimePeriodDue",
                                    .attributes = {{"timePeriod"}, {"value", TextChild}}};
const ElementType TXMLPaymentTimePeriod{.className = "TXMLPaymentTimePeriod",
                                        .children = {{"timePeriodDue", &TXMLTimePeriodDue}}};
// The length of a payment period is reached with child("paymentTimePeriod"),
// child("timePeriodDue") and getChildText("value"); its unit is the timePeriod attribute of that
// last element.
const ElementType TXMLNetPayment{.className = "TXMLNetPayment",
                                 .attributes = {{"netPaymentTermsType"}},
                                 .children = {{"paymentTimePeriod", &TXMLPaymentTimePeriod}}};
const ElementType TXMLDiscountPayment{.className = "TXMLDiscountPayment",
                                      .attributes = {{"discountType"}, {"percentage", TextChild}}};
// Neither child is in lists, so child() is the typed way to each and returns the first one found.
const ElementType TXMLPaymentTerms{
    .className = "TXMLPaymentTerms",
    .attributes = {{"paymentTermsEvent"}, {"PaymentTermsRelationTime"}},
    .children = {{"netPayment", &TXMLNetPayment}, {"discountPayment", &TXMLDiscountPayment}}};
// An empty table still makes the view typed: get and set reject every name, while the generic
// attribute() keeps working.
const ElementType TXMLShipmentDetail{.className = "TXMLShipmentDetail"};
const ElementType TXMLRate{.className = "TXMLRate", .attributes = {{"base"}, {"percentage", TextChild}}};
const ElementType TXMLMonetaryAmountOrPercentage_0{.className = "TXMLMonetaryAmountOrPercentage_0",
                                                   .children = {{"rate", &TXMLRate}}};
// The same attributes as TXMLAllowanceCharge_1, but the amount part differs: here a rate element
// with a base and a percentage. sequenceNumber is text, so getInteger does not accept it.
const ElementType TXMLAllowanceCharge_0{
    .className = "TXMLAllowanceCharge_0",
    .attributes = {{"allowanceChargeType"}, {"settlementType"}, {"sequenceNumber"}, {"specialServicesType", TextChild}},
    .children = {{"monetaryAmountOrPercentage", &TXMLMonetaryAmountOrPercentage_0}}};

// A line item and what it holds.
const ElementType TXMLTradeItemIdentification{.className = "TXMLTradeItemIdentification",
                                              .attributes = {{"gtin", TextChild}}};
const ElementType TXMLAlternateTradeItemIdentification{.className = "TXMLAlternateTradeItemIdentification",
                                                       .attributes = {{"type"}}};
const ElementType TXMLTradeItemDescriptionInformation{.className = "TXMLTradeItemDescriptionInformation",
                                                      .attributes = {{"language"}, {"longText", TextChild}}};
// Only the unit is declared. The quantity itself is the element's own text, read with elementText
// and written with setElementText.
const ElementType TXMLInvoicedQuantity{.className = "TXMLInvoicedQuantity", .attributes = {{"unitOfMeasure"}}};
const ElementType TXMLAditionalQuantity{.className = "TXMLAditionalQuantity", .attributes = {{"QuantityType"}}};
// Tag comparison is case-sensitive, and this leaf is "Amount" although its parent tag grossPrice
// starts in lower case. "amount" would be refused as undeclared.
const ElementType TXMLGrossPrice{.className = "TXMLGrossPrice", .attributes = {{"Amount", TextChild}}};
const ElementType TXMLNetPrice{.className = "TXMLNetPrice", .attributes = {{"Amount", TextChild}}};
const ElementType TXMLReferenceIdentification_3{.className = "TXMLReferenceIdentification_3", .attributes = {{"type"}}};
// Unlike TXMLAdditionalInformation_0 this table has no item tag, so items() throws BindingError
// and child("referenceIdentification") gives the first reference only.
const ElementType TXMLAdditionalInformation_1{
    .className = "TXMLAdditionalInformation_1",
    .children = {{"referenceIdentification", &TXMLReferenceIdentification_3}}};
const ElementType TXMLAlternatePartyIdentification_2{.className = "TXMLAlternatePartyIdentification_2",
                                                     .attributes = {{"type"}}};
const ElementType TXMLNameAndAddress_2{.className = "TXMLNameAndAddress_2", .attributes = {{"name", TextChild}}};
// Line items list Customs as repeatable, so one item may hold several of these, each with its own
// gln, date and party.
const ElementType TXMLCustoms_1{.className = "TXMLCustoms_1",
                                .attributes = {{"gln", TextChild}, {"ReferenceDate", TextChild}},
                                .children = {{"alternatePartyIdentification", &TXMLAlternatePartyIdentification_2},
                                             {"nameAndAddress", &TXMLNameAndAddress_2}}};
const ElementType TXMLSerialShippingContainerCode{.className = "TXMLSerialShippingContainerCode",
                                                  .attributes = {{"type"}}};
const ElementType TXMLLogisticUnits{.className = "TXMLLogisticUnits",
                                    .children = {{"serialShippingContainerCode", &TXMLSerialShippingContainerCode}}};
const ElementType TXMLDescription{.className = "TXMLDescription", .attributes = {{"type"}}};
const ElementType TXMLTransport{.className = "TXMLTransport", .attributes = {{"methodOfPayment", TextChild}}};
// The pallet count is a text child, not an integer, so it is returned exactly as the document
// writes it. The payment method sits one level lower, inside transport.
const ElementType TXMLPalletInformation{.className = "TXMLPalletInformation",
                                        .attributes = {{"palletQuantity", TextChild}},
                                        .children = {{"description", &TXMLDescription}, {"transport", &TXMLTransport}}};
const ElementType TXMLLotNumber{.className = "TXMLLotNumber", .attributes = {{"productionDate"}}};
const ElementType TXMLExtendedAttributes{.className = "TXMLExtendedAttributes",
                                         .children = {{"lotNumber", &TXMLLotNumber}}};
const ElementType TXMLRatePerUnit{.className = "TXMLRatePerUnit", .attributes = {{"amountPerUnit", TextChild}}};
// The percentage is a direct text child, but the amount is wrapped once more:
// child("ratePerUnit").getChildText("amountPerUnit").
const ElementType TXMLMonetaryAmountOrPercentage_1{.className = "TXMLMonetaryAmountOrPercentage_1",
                                                   .attributes = {{"percentagePerUnit", TextChild}},
                                                   .children = {{"ratePerUnit", &TXMLRatePerUnit}}};
const ElementType TXMLAllowanceCharge_1{
    .className = "TXMLAllowanceCharge_1",
    .attributes = {{"allowanceChargeType"}, {"settlementType"}, {"sequenceNumber"}, {"specialServicesType", TextChild}},
    .children = {{"monetaryAmountOrPercentage", &TXMLMonetaryAmountOrPercentage_1}}};
const ElementType TXMLTradeItemTaxAmount{.className = "TXMLTradeItemTaxAmount",
                                         .attributes = {{"taxPercentage", TextChild}, {"taxAmount", TextChild}}};
// Category and description belong to the tax entry itself, while percentage and amount sit in its
// tradeItemTaxAmount child, so reading both takes one extra child() step.
const ElementType TXMLTradeItemTaxInformation{
    .className = "TXMLTradeItemTaxInformation",
    .attributes = {{"taxTypeDescription", TextChild}, {"referenceNumber", TextChild}, {"taxCategory", TextChild}},
    .children = {{"tradeItemTaxAmount", &TXMLTradeItemTaxAmount}}};
const ElementType TXMLGrossAmount{.className = "TXMLGrossAmount", .attributes = {{"Amount", TextChild}}};
const ElementType TXMLNetAmount{.className = "TXMLNetAmount", .attributes = {{"Amount", TextChild}}};
// A line's net total is child("netAmount").getChildText("Amount"); the gross one differs only in
// the first tag.
const ElementType TXMLTotalLineAmount{.className = "TXMLTotalLineAmount",
                                      .children = {{"grossAmount", &TXMLGrossAmount}, {"netAmount", &TXMLNetAmount}}};
// number is the one integer in these tables: "3" reads as 3, while a missing value or "3.0" makes
// getInteger throw BindingError. The five tags in lists also appear in children, so list() returns
// typed items and child() the first of them. A new repeated tag needs an entry in both places to
// behave the same way.
const ElementType TXMLLineItem{.className = "TXMLLineItem",
                               .attributes = {{"type"}, {"number", ValueKind::Integer}},
                               .children = {{"tradeItemIdentification", &TXMLTradeItemIdentification},
                                            {"alternateTradeItemIdentification", &TXMLAlternateTradeItemIdentification},
                                            {"tradeItemDescriptionInformation", &TXMLTradeItemDescriptionInformation},
                                            {"invoicedQuantity", &TXMLInvoicedQuantity},
                                            {"aditionalQuantity", &TXMLAditionalQuantity},
                                            {"grossPrice", &TXMLGrossPrice},
                                            {"netPrice", &TXMLNetPrice},
                                            {"AdditionalInformation", &TXMLAdditionalInformation_1},
                                            {"Customs", &TXMLCustoms_1},
                                            {"LogisticUnits", &TXMLLogisticUnits},
                                            {"palletInformation", &TXMLPalletInformation},
                                            {"extendedAttributes", &TXMLExtendedAttributes},
                                            {"allowanceCharge", &TXMLAllowanceCharge_1},
                                            {"tradeItemTaxInformation", &TXMLTradeItemTaxInformation},
                                            {"totalLineAmount", &TXMLTotalLineAmount}},
                               .lists = {"alternateTradeItemIdentification", "aditionalQuantity", "Customs",
                                         "allowanceCharge", "tradeItemTaxInformation"}};

const ElementType TXMLTotalAmount{.className = "TXMLTotalAmount", .attributes = {{"Amount", TextChild}}};
// The attribute here is allowanceOrChargeType, not the allowanceChargeType of the two allowance
// tables. Mixing them up raises logic_error and leaves the document unchanged.
const ElementType TXMLTotalAllowanceCharge{
    .className = "TXMLTotalAllowanceCharge",
    .attributes = {{"allowanceOrChargeType"}, {"specialServicesType", TextChild}, {"Amount", TextChild}}};

// The order of children does not arrange a document: child() appends at the end, so elements
// created through it appear in the order they are first asked for. Code that needs a fixed
// sequence must touch them in that sequence. Tags mix upper and lower case first letters, as in
// buyer and InvoiceCreator, and must be passed exactly as listed. For the six tags in lists,
// list("lineItem").Add() adds another entry, whereas child("lineItem") returns the existing first
// one.
const ElementType TXMLDetallista{
    .className = "TXMLDetallista",
    .attributes = {{"type"}, {"contentVersion"}, {"documentStructureVersion"}, {"documentStatus"}},
    .children = {{"requestForPaymentIdentification", &TXMLRequestForPaymentIdentification},
                 {"specialInstruction", &TXMLSpecialInstruction},
                 {"orderIdentification", &TXMLOrderIdentification},
                 {"AdditionalInformation", &TXMLAdditionalInformation_0},
                 {"DeliveryNote", &TXMLDeliveryNote},
                 {"buyer", &TXMLBuyer},
                 {"seller", &TXMLSeller},
                 {"shipTo", &TXMLShipTo},
                 {"InvoiceCreator", &TXMLInvoiceCreator},
                 {"Customs", &TXMLCustoms_0},
                 {"currency", &TXMLCurrency},
                 {"paymentTerms", &TXMLPaymentTerms},
                 {"shipmentDetail", &TXMLShipmentDetail},
                 {"allowanceCharge", &TXMLAllowanceCharge_0},
                 {"lineItem", &TXMLLineItem},
                 {"totalAmount", &TXMLTotalAmount},
                 {"TotalAllowanceCharge", &TXMLTotalAllowanceCharge}},
    .lists = {"specialInstruction", "Customs", "currency", "allowanceCharge", "lineItem", "TotalAllowanceCharge"}};

}  // namespace fiscora::detallista

namespace fiscora {

// The library writes no version of its own: whatever a document holds is read.
const ComplementType Detallista{
    "detallista", "detallista", sat::ns("/detallista"), &detallista::TXMLDetallista, "", "", "", ""};

}  // namespace fiscora
