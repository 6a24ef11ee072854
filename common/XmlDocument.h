#pragma once

#include <libxml/tree.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// Owning wrappers of libxml2 documents and the few conversions every user
// of libxml2 here needs. Text in and out is UTF-8.
namespace morva::xml {

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// libxml2 strings as std::string; null gives "".
std::string text(const xmlChar* value);
// The value of attribute `name` of `node`; "" when the node or the attribute is missing.
std::string attribute(const xmlNode* node, const char* name);
inline const xmlChar* chars(const char* value) { return reinterpret_cast<const xmlChar*>(value); }
inline const xmlChar* chars(const std::string& value) { return chars(value.c_str()); }

class Document {
public:
    // An empty document without root.
    Document();
    // Parses the bytes; `encoding` overrides the encoding the text declares.
    // Never fetches anything from the network and expands no external entity.
    static Document parse(std::string_view bytes, const char* encoding = nullptr);
    // A new document whose root is a deep copy of `element` (with the
    // namespace declarations it needs from its ancestors).
    static Document copyOf(const xmlNode* element);

    xmlDoc* get() const { return doc_.get(); }
    xmlNode* root() const { return xmlDocGetRootElement(doc_.get()); }

    // The whole document with its XML declaration, UTF-8, without indentation.
    std::string serialize() const;

private:
    explicit Document(xmlDoc* doc) : doc_(doc) {}
    std::unique_ptr<xmlDoc, DocFree> doc_;
};

// The element and its subtree as standalone XML text (no declaration), with
// the declarations of namespaces inherited from its ancestors.
std::string elementXml(const xmlNode* element);

}  // namespace morva::xml
