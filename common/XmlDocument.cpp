/*
 * Wraps libxml2 documents so that callers deal in std::string and exceptions. Document::parse
 * turns bytes into an owned tree, Document::copyOf lifts one element out of another tree, and both
 * serialize and elementXml write through dump. Failures of parsing, copying or saving surface as
 * XmlError. The unique_ptr deleters release the parser context and the output buffer on those
 * paths too.
 */
#include "common/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <climits>

namespace morva::xml {
namespace {

struct ParserFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};
struct BufferFree {
    void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
};

// Blank text stays: inside mixed content (an addenda's markup) a blank is content.
constexpr int parseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::string dump(xmlDoc* doc, xmlNode* node, int saveOptions) {
    std::unique_ptr<xmlBuffer, BufferFree> buffer(xmlBufferCreate());
    xmlSaveCtxt* save = xmlSaveToBuffer(buffer.get(), "UTF-8", saveOptions);
    if (!save) throw XmlError("No se pudo serializar el XML");
    const long rc = node ? xmlSaveTree(save, node) : xmlSaveDoc(save, doc);
    // Closing flushes the pending output into the buffer and frees the save context, so it comes
    // before both the throw and the reading of the buffer.
    xmlSaveClose(save);
    if (rc < 0) throw XmlError("No se pudo serializar el XML");
    return text(xmlBufferContent(buffer.get()));
}

}  // namespace

std::string text(const xmlChar* value) {
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

std::string attribute(const xmlNode* node, const char* name) {
    if (!node) return std::string();
    xmlChar* value = xmlGetProp(node, chars(name));
    std::string result = text(value);
    xmlFree(value);
    return result;
}

Document::Document() : doc_(xmlNewDoc(chars("1.0"))) {}

Document Document::parse(std::string_view bytes, const char* encoding) {
    // libxml2 takes the length as an int, so a larger size must be refused before the cast below.
    if (bytes.size() > INT_MAX) throw XmlError("XML demasiado grande");
    std::unique_ptr<xmlParserCtxt, ParserFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) throw XmlError("Sin memoria para el analizador XML");
    xmlDoc* doc = xmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding,
                                    parseOptions);
    if (!doc || !ctxt->wellFormed) {
        xmlFreeDoc(doc);
        const xmlError* error = xmlCtxtGetLastError(ctxt.get());
        // The error text belongs to the parser context, so it is copied into a string while ctxt
        // is still alive.
        std::string message = error && error->message ? error->message : "XML mal formado";
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw XmlError(message);
    }
    return Document(doc);
}

Document Document::copyOf(const xmlNode* element) {
    Document copy;
    xmlNode* node = xmlDocCopyNode(const_cast<xmlNode*>(element), copy.get(), 1);
    if (!node) throw XmlError("No se pudo copiar el elemento XML");
    xmlDocSetRootElement(copy.get(), node);
    // The subtree may use prefixes declared on ancestors that were not copied. This adds the
    // missing declarations to the new tree, and needs the node to be its root already.
    xmlReconciliateNs(copy.get(), node);
    return copy;
}

std::string Document::serialize() const { return dump(doc_.get(), nullptr, 0); }

std::string elementXml(const xmlNode* element) {
    const Document copy = Document::copyOf(element);
    return dump(copy.get(), copy.root(), XML_SAVE_NO_DECL);
}

}  // namespace morva::xml
