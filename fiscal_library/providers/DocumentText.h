#pragma once

#include <string>

namespace fiscora {

class TCFD;

// Texts of a document that both providers send; the document is not changed.

// The Comprobante element's XML, without Addenda and KRALE when it has an Addenda.
std::string ComprobanteToSend(const TCFD& document);
// The Addenda element's XML without the cfdi namespace declaration it
// inherits, ready to go back before "</cfdi:Comprobante>"; "" without Addenda.
std::string AddendaToRestore(const TCFD& document);
// Puts the Addenda back as the last child, after a Complemento added later.
void MoveAddendaLast(TCFD& document);
// The `rfc` (or `Rfc`) attribute of Emisor, as written.
std::string IssuerTaxId(const TCFD& document);

}  // namespace fiscora
