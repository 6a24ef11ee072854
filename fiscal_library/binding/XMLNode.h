#pragma once

#include <libxml/tree.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal_library/binding/ElementType.h"

namespace fiscora {

// A failure of the binding layer: wrong root, bad integer, index out of range.
class BindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TXMLCollection;

// A view of one node of a libxml2 document, typed by an ElementType (or
// generic when the type is null). Copying a view never copies the node.
// Reads by name create what they read, as the invoice bindings expect;
// readers that must not change a document work on a copy of it.
class TXMLNode {
public:
    TXMLNode(xmlNode* node, const ElementType* type) : node_(node), type_(type) {}

    xmlNode* dom() const { return node_; }
    const ElementType* type() const { return type_; }
    bool isElement() const { return node_->type == XML_ELEMENT_NODE; }

    std::string nodeName() const;  // with prefix
    std::string localName() const;
    std::string prefix() const;
    std::string namespaceURI() const;

    // Generic attributes, "xmlns" and "xmlns:p" declarations included.
    // A read never creates; writing nullopt removes the attribute.
    std::optional<std::string> attribute(std::string_view name) const;
    void setAttribute(std::string_view name, std::optional<std::string_view> value);
    bool hasAttribute(std::string_view name) const { return attribute(name).has_value(); }

    // Typed attributes of the element's type. A read of an absent attribute
    // adds it empty; writes follow the type's write rule.
    std::string get(std::string_view name);
    int getInteger(std::string_view name);
    void set(std::string_view name, std::string_view value);
    void setInteger(std::string_view name, int value);

    // Text-only child elements of the type (non-empty write).
    std::string getChildText(std::string_view tag);
    void setChildText(std::string_view tag, std::string_view value);

    // Children matched in this element's namespace, by full or local name.
    TXMLNode child(std::string_view tag);  // appended when absent
    std::optional<TXMLNode> findChild(std::string_view tag) const;
    std::vector<TXMLNode> childNodes() const;  // every child node, document order
    // Deletes the first child matching the name in `namespaceURI` ("" = any).
    void deleteChild(std::string_view name, std::string_view namespaceURI);
    // Appends a deep copy of a node of any document as the last child.
    TXMLNode appendChild(const TXMLNode& node);

    // Items of a collection element, and the list of a repeated child.
    TXMLCollection items() const;
    TXMLCollection list(std::string_view tag) const;

    // The single text node of an element.
    std::string elementText() const;
    void setElementText(std::string_view value);

    // The element and its subtree as standalone XML text.
    std::string xml() const;

private:
    friend class TXMLCollection;
    const AttributeDef& declared(std::string_view name, ValueKind kind) const;
    xmlAttr* findAttribute(std::string_view name) const;
    TXMLNode view(xmlNode* child) const;

    xmlNode* node_;
    const ElementType* type_;
};

// The items of one tag under an element: a collection element's own items,
// or a list of repeated children that sit beside other content.
class TXMLCollection {
public:
    TXMLCollection(TXMLNode parent, std::string itemTag, const ElementType* itemType);

    int count() const;
    TXMLNode item(int index) const;     // BindingError "List index out of bounds (i)"
    std::vector<TXMLNode> all() const;  // every item in order, in one pass
    TXMLNode Add();
    TXMLNode Insert(int childPosition);
    void clear();
    void remove(int index);

private:
    std::vector<xmlNode*> nodes() const;
    TXMLNode create(xmlNode* before);

    TXMLNode parent_;
    std::string itemTag_;
    std::string itemNamespace_;
    const ElementType* itemType_;
};

// Binds a document's root to its type: the root must be `tag` in `namespaceURI`
// (any namespace when empty), else BindingError "Interface not supported".
// A document without a root gets one, declaring the namespace as default.
TXMLNode bindRoot(xmlDoc* doc, const ElementType& type, std::string_view tag, std::string_view namespaceURI);

}  // namespace fiscora
