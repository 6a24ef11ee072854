/*
 * Writes a document, or its Addenda alone, from the libxml2 tree to text, and moves the Addenda
 * within the tree. The Addenda is removed on a parsed copy, so MoveAddendaLast alone changes the
 * caller's tree.
 */
#include "fiscal_library/providers/DocumentText.h"

#include <libxml/tree.h>

#include <memory>
#include <stdexcept>

#include "fiscal_library/binding/Sat.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/frame/TextUtils.h"

namespace fiscora {
namespace {

// The element as it stands in its document, namespace declarations where
// they were written; declarations of its ancestors are not repeated.
std::string inPlaceXml(xmlNode* element) {
    // The unique_ptr frees the buffer on the throwing path too. Level 0 and format 0 below add no
    // indentation to the text.
    std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
    if (!buffer || xmlNodeDump(buffer.get(), element->doc, element, 0, 0) < 0)
        throw std::runtime_error("No se pudo escribir el elemento " + morva::xml::text(element->name));
    return morva::xml::text(xmlBufferContent(buffer.get()));
}

}  // namespace

std::string ComprobanteToSend(const TCFD& document) {
    std::string xml = inPlaceXml(document.Comprobante().dom());
    if (!document.HasAddenda()) return xml;
    TCFD copy(KindCFDI32);
    // If the copy does not load, the full text is returned, Addenda included.
    if (!copy.LoadFromXML(xml)) return xml;
    copy.RemoveAddenda();
    return inPlaceXml(copy.Comprobante().dom());
}

std::string AddendaToRestore(const TCFD& document) {
    const auto addenda = document.Comprobante().findChild("Addenda");
    if (!addenda) return {};
    std::string text = inPlaceXml(addenda->dom());
    const std::string declaration = " xmlns:cfdi=\"" + sat::CfdiNamespace + "\"";
    // Ends because each erase shortens the text. The enclosing Comprobante supplies the prefix
    // once the text is back inside it.
    for (std::size_t at; (at = text.find(declaration)) != std::string::npos;) text.erase(at, declaration.size());
    return text;
}

void MoveAddendaLast(TCFD& document) {
    const auto addenda = document.Comprobante().findChild("Addenda");
    if (!addenda) return;
    // Unlinking detaches the node without freeing it, so the same node can be appended again.
    xmlUnlinkNode(addenda->dom());
    xmlAddChild(document.Comprobante().dom(), addenda->dom());
}

std::string IssuerTaxId(const TCFD& document) {
    const auto issuer = document.Comprobante().findChild("Emisor");
    if (!issuer) return {};
    // Lower-case rfc wins when both are present; neither gives an empty string.
    return issuer->attribute("rfc").value_or(issuer->attribute("Rfc").value_or(""));
}

}  // namespace fiscora
