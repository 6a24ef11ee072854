#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/XmlDocument.h"
#include "fiscal_library/binding/ElementType.h"
#include "fiscal_library/binding/XMLNode.h"

namespace fiscora {

// What sets one SAT complement apart: its root, namespace, version and, for
// the complements that get inserted into a document, its schema.
struct ComplementType {
    std::string name;    // root tag
    std::string prefix;  // "tfd"
    std::string namespaceURI;
    const ElementType* rootType = nullptr;
    std::string versionAttribute;  // "version" or "Version"
    std::string version;           // empty: Reset writes no version
    std::string schemaFile;        // "TimbreFiscalDigital.xsd"; empty: never inserted
    std::string schemaURL;
    bool anyNamespace = false;                                  // the root binds by name in any namespace
    std::vector<std::pair<std::string, std::string>> defaults;  // written by Reset after the version
};

// One complement held in a small document of its own until a TCFD inserts
// its root into an invoice.
class ComplementWrapper {
public:
    explicit ComplementWrapper(const ComplementType& type);

    // Back to the empty template with the version attribute.
    void Reset();
    // Replaces the document with one complement element (UTF-8 text); on a
    // parse or binding failure the wrapper keeps what it held.
    void LoadXML(std::string_view xml);

    TXMLNode Root() const { return root_; }
    const morva::xml::Document& Document() const { return document_; }
    const ComplementType& type() const { return type_; }

private:
    const ComplementType& type_;
    morva::xml::Document document_;
    TXMLNode root_;
};

}  // namespace fiscora
