/*
 * Gives a libxml2 tree a typed, name-checked interface. bindRoot pairs the document's root with an
 * ElementType, and from there child, findChild and the collections hand out further views, with
 * the child table for their tag if there is one. Typed reads and writes first pass through
 * declared, which checks name and kind, and then use the generic attribute or element-text
 * methods. Views hold bare pointers into the document, so it must outlive them, and a view of a
 * deleted node must not be used again. Nothing is cached: collections walk the children again on
 * each call.
 */
#include "fiscal_library/binding/XMLNode.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "common/XmlDocument.h"

namespace fiscora {

using morva::xml::text;

namespace {

std::string str(std::string_view s) { return std::string(s); }
// The pointer borrows the string's buffer. A temporary argument lives until the end of the full
// expression, which suits the libxml2 calls here, since they copy or only read what they are
// given.
const xmlChar* xc(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

std::string fullName(const xmlChar* name, const xmlNs* ns) {
    if (ns && ns->prefix) return text(ns->prefix) + ":" + text(name);
    return text(name);
}

std::string href(const xmlNode* node) { return node->ns ? text(node->ns->href) : std::string(); }

// Name matching of the bindings: in the namespace (any when empty), by the
// full name or by the local name.
bool matches(const xmlNode* node, std::string_view name, std::string_view namespaceURI) {
    // libxml2 names its text nodes "text", so without this test a search for a child tag of that
    // name could stop at character data.
    if (node->type != XML_ELEMENT_NODE) return false;
    if (!namespaceURI.empty() && href(node) != namespaceURI) return false;
    return text(node->name) == name || fullName(node->name, node->ns) == name;
}

// Splits at the first colon: "cce:Emisor" gives {"cce", "Emisor"}, and "Emisor" gives an empty
// prefix, which callers take as no prefix at all.
std::pair<std::string, std::string> splitQName(std::string_view name) {
    const auto colon = name.find(':');
    if (colon == std::string_view::npos) return {std::string(), str(name)};
    return {str(name.substr(0, colon)), str(name.substr(colon + 1))};
}

// Looks only at declarations written on this very element, not at those inherited from an
// ancestor. Callers pass an empty prefix for the default declaration.
xmlNs* declaration(const xmlNode* node, const std::string& prefix) {
    for (xmlNs* ns = node->nsDef; ns; ns = ns->next)
        if (text(ns->prefix) == prefix) return ns;
    return nullptr;
}

const char* kindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Text:
        return "text attribute";
    case ValueKind::Integer:
        return "integer attribute";
    case ValueKind::TextChild:
        return "text child";
    }
    return "";
}

}  // namespace

std::string TXMLNode::nodeName() const { return fullName(node_->name, node_->ns); }
std::string TXMLNode::localName() const { return text(node_->name); }
std::string TXMLNode::prefix() const { return node_->ns ? text(node_->ns->prefix) : std::string(); }
std::string TXMLNode::namespaceURI() const { return href(node_); }

TXMLNode TXMLNode::view(xmlNode* child) const {
    const ElementType* childType = nullptr;
    // A child in another namespace, such as a complement inside an invoice, gets a generic view
    // even if its local name is in the table. A node without a namespace passes its table on to
    // children of any namespace.
    if (type_ && child->type == XML_ELEMENT_NODE && (href(child) == href(node_) || href(node_).empty()))
        childType = type_->childType(text(child->name));
    return TXMLNode(child, childType);
}

xmlAttr* TXMLNode::findAttribute(std::string_view name) const {
    for (xmlAttr* a = node_->properties; a; a = a->next)
        if (text(a->name) == name || fullName(a->name, a->ns) == name) return a;
    return nullptr;
}

std::optional<std::string> TXMLNode::attribute(std::string_view name) const {
    if (name == "xmlns" || name.starts_with("xmlns:")) {
        const xmlNs* ns = declaration(node_, name == "xmlns" ? std::string() : str(name.substr(6)));
        if (!ns) return std::nullopt;
        return text(ns->href);
    }
    const xmlAttr* a = findAttribute(name);
    if (!a) return std::nullopt;
    xmlChar* value = xmlNodeListGetString(node_->doc, a->children, 1);
    std::string result = text(value);
    xmlFree(value);
    return result;
}

void TXMLNode::setAttribute(std::string_view name, std::optional<std::string_view> value) {
    if (name == "xmlns" || name.starts_with("xmlns:")) {
        const std::string prefix = name == "xmlns" ? std::string() : str(name.substr(6));
        if (!value) throw BindingError("A namespace declaration cannot be removed: " + str(name));
        if (xmlNs* ns = declaration(node_, prefix)) {
            // Nodes refer to their namespace by pointer, so changing the URI in place moves every
            // element and attribute that uses this declaration to the new one.
            xmlFree(const_cast<xmlChar*>(ns->href));
            ns->href = xmlStrdup(xc(str(*value)));
        } else {
            xmlNewNs(node_, xc(str(*value)), prefix.empty() ? nullptr : xc(prefix));
        }
        return;
    }
    xmlAttr* existing = findAttribute(name);
    if (!value) {
        if (existing) xmlRemoveProp(existing);
        return;
    }
    const std::string content = str(*value);
    if (existing) {
        // Passing the found attribute's own namespace and name updates that attribute. With the
        // bare local name, "schemaLocation" would add a second, unprefixed attribute beside
        // xsi:schemaLocation.
        xmlSetNsProp(node_, existing->ns, existing->name, xc(content));
        return;
    }
    const auto [prefix, local] = splitQName(name);
    xmlNs* ns = nullptr;
    if (!prefix.empty()) {
        // The prefix has to be declared on this element or an ancestor first: xmlns:xsi must be
        // set before xsi:schemaLocation.
        ns = xmlSearchNs(node_->doc, node_, xc(prefix));
        if (!ns) throw BindingError("Undeclared namespace prefix: " + prefix);
    }
    xmlNewNsProp(node_, ns, xc(local), xc(content));
}

// A wrong name or kind is a mistake in the calling code, hence logic_error instead of the
// BindingError used for bad documents. Once this returns, type_ is known to be set, which lets the
// setters read the write rules without a check.
const AttributeDef& TXMLNode::declared(std::string_view name, ValueKind kind) const {
    const AttributeDef* def = type_ ? type_->attribute(str(name)) : nullptr;
    if (!def || def->kind != kind)
        throw std::logic_error((type_ ? type_->className : std::string("TXMLNode")) + " has no " + kindName(kind) +
                               " " + str(name));
    return *def;
}

std::string TXMLNode::get(std::string_view name) {
    declared(name, ValueKind::Text);
    if (auto value = attribute(name)) return *value;
    setAttribute(name, "");
    return {};
}

int TXMLNode::getInteger(std::string_view name) {
    declared(name, ValueKind::Integer);
    std::optional<std::string> value = attribute(name);
    if (!value) setAttribute(name, "");
    const std::string digits = value.value_or("");
    int result = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // The whole text must be a number within int range: "12" gives 12 and "-3" gives -3, while "",
    // "12a", " 12" and "99999999999" all throw.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw BindingError("Could not convert variant of type (String) into type (Integer)");
    return result;
}

void TXMLNode::set(std::string_view name, std::string_view value) {
    declared(name, ValueKind::Text);
    // Skipping the write leaves an earlier value in place; under this rule an empty string does
    // not clear the attribute.
    if (value.empty() && type_->textWrite == WriteRule::NonEmpty) return;
    setAttribute(name, value);
}

void TXMLNode::setInteger(std::string_view name, int value) {
    declared(name, ValueKind::Integer);
    if (value == 0 && type_->integerWrite == WriteRule::NonEmpty) return;
    setAttribute(name, std::to_string(value));
}

std::string TXMLNode::getChildText(std::string_view tag) {
    declared(tag, ValueKind::TextChild);
    // child appends the tag when it is missing, so reading an absent one returns an empty string
    // and leaves an empty element behind.
    return child(tag).elementText();
}

void TXMLNode::setChildText(std::string_view tag, std::string_view value) {
    declared(tag, ValueKind::TextChild);
    if (value.empty() && type_->textWrite == WriteRule::NonEmpty) return;
    child(tag).setElementText(value);
}

std::optional<TXMLNode> TXMLNode::findChild(std::string_view tag) const {
    const std::string ns = href(node_);
    for (xmlNode* c = node_->children; c; c = c->next)
        if (matches(c, tag, ns)) return view(c);
    return std::nullopt;
}

TXMLNode TXMLNode::child(std::string_view tag) {
    if (auto found = findChild(tag)) return *found;
    const auto [prefix, local] = splitQName(tag);
    // An unprefixed tag takes this element's namespace, so the next findChild meets the created
    // element instead of a second one being appended.
    xmlNs* ns = prefix.empty() ? node_->ns : xmlSearchNs(node_->doc, node_, xc(prefix));
    if (!prefix.empty() && !ns) throw BindingError("Undeclared namespace prefix: " + prefix);
    xmlNode* created = xmlNewDocNode(node_->doc, ns, xc(local), nullptr);
    xmlAddChild(node_, created);
    return view(created);
}

std::vector<TXMLNode> TXMLNode::childNodes() const {
    std::vector<TXMLNode> nodes;
    for (xmlNode* c = node_->children; c; c = c->next) nodes.push_back(view(c));
    return nodes;
}

void TXMLNode::deleteChild(std::string_view name, std::string_view namespaceURI) {
    for (xmlNode* c = node_->children; c; c = c->next) {
        if (matches(c, name, namespaceURI)) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
            // Leaving at once matters: c has been freed, and the loop step would read c->next.
            return;
        }
    }
}

TXMLNode TXMLNode::appendChild(const TXMLNode& node) {
    xmlNode* copy = xmlDocCopyNode(node.node_, node_->doc, 1);
    if (!copy) throw BindingError("Could not copy node " + node.nodeName());
    xmlAddChild(node_, copy);
    return view(copy);
}

TXMLCollection TXMLNode::items() const {
    if (!type_ || type_->itemTag.empty()) throw BindingError("ItemTag property is not initialized");
    return TXMLCollection(*this, type_->itemTag, type_->childType(type_->itemTag));
}

TXMLCollection TXMLNode::list(std::string_view tag) const {
    const std::string name = str(tag);
    if (!type_ || std::find(type_->lists.begin(), type_->lists.end(), name) == type_->lists.end())
        throw std::logic_error((type_ ? type_->className : std::string("TXMLNode")) + " has no list " + name);
    return TXMLCollection(*this, name, type_->childType(name));
}

std::string TXMLNode::elementText() const {
    if (!node_->children) return {};
    if (node_->children->next || node_->children->type != XML_TEXT_NODE)
        throw BindingError("Element does not contain a single text node");
    return text(node_->children->content);
}

void TXMLNode::setElementText(std::string_view value) {
    if (node_->children && (node_->children->next || node_->children->type != XML_TEXT_NODE))
        throw BindingError("Element does not contain a single text node");
    // xmlNodeSetContent interprets entity references in its input, so a raw ampersand must be
    // escaped first. Attribute values need no such step, as libxml2 stores them as plain text.
    xmlChar* escaped = xmlEncodeSpecialChars(node_->doc, xc(str(value)));
    xmlNodeSetContent(node_, escaped);
    xmlFree(escaped);
}

std::string TXMLNode::xml() const { return morva::xml::elementXml(node_); }

TXMLCollection::TXMLCollection(TXMLNode parent, std::string itemTag, const ElementType* itemType)
    : parent_(parent), itemTag_(std::move(itemTag)), itemNamespace_(parent.namespaceURI()), itemType_(itemType) {}

std::vector<xmlNode*> TXMLCollection::nodes() const {
    std::vector<xmlNode*> found;
    const xmlChar* tag = xc(itemTag_);
    for (xmlNode* c = parent_.node_->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || !xmlStrEqual(c->name, tag)) continue;
        const xmlChar* uri = c->ns ? c->ns->href : nullptr;
        // An empty namespace here means that the item must have none, unlike in matches, where
        // empty accepts any.
        if (itemNamespace_.empty() ? !uri || !*uri : xmlStrEqual(uri, xc(itemNamespace_))) found.push_back(c);
    }
    return found;
}

std::vector<TXMLNode> TXMLCollection::all() const {
    std::vector<TXMLNode> items;
    for (xmlNode* n : nodes()) items.emplace_back(n, itemType_);
    return items;
}

int TXMLCollection::count() const { return static_cast<int>(nodes().size()); }

TXMLNode TXMLCollection::item(int index) const {
    const auto found = nodes();
    if (index < 0 || index >= static_cast<int>(found.size()))
        throw BindingError("List index out of bounds (" + std::to_string(index) + ")");
    return TXMLNode(found[static_cast<size_t>(index)], itemType_);
}

TXMLNode TXMLCollection::create(xmlNode* before) {
    xmlNode* parent = parent_.node_;
    // Reuses a declaration already in scope at the parent. Only when there is none does the new
    // element declare the namespace itself, as its default.
    xmlNs* ns = itemNamespace_.empty() ? nullptr : xmlSearchNsByHref(parent->doc, parent, xc(itemNamespace_));
    xmlNode* created = xmlNewDocNode(parent->doc, ns, xc(itemTag_), nullptr);
    if (!ns && !itemNamespace_.empty()) created->ns = xmlNewNs(created, xc(itemNamespace_), nullptr);
    if (before) xmlAddPrevSibling(before, created);
    else xmlAddChild(parent, created);
    return TXMLNode(created, itemType_);
}

TXMLNode TXMLCollection::Add() { return create(nullptr); }

TXMLNode TXMLCollection::Insert(int childPosition) {
    xmlNode* at = parent_.node_->children;
    // The position counts every child node, whitespace text and comments included, not items. With
    // children text, item, text, Insert(1) lands before the item, while Insert(9) runs off the end
    // and appends.
    for (int i = 0; at && i < childPosition; ++i) at = at->next;
    return create(childPosition < 0 ? nullptr : at);
}

void TXMLCollection::clear() {
    // nodes() returns a separate list, so freeing a node does not disturb the walk over the rest.
    for (xmlNode* n : nodes()) {
        xmlUnlinkNode(n);
        xmlFreeNode(n);
    }
}

void TXMLCollection::remove(int index) {
    xmlNode* n = item(index).dom();
    xmlUnlinkNode(n);
    xmlFreeNode(n);
}

TXMLNode bindRoot(xmlDoc* doc, const ElementType& type, std::string_view tag, std::string_view namespaceURI) {
    xmlNode* root = xmlDocGetRootElement(doc);
    if (!root) {
        root = xmlNewDocNode(doc, nullptr, xc(str(tag)), nullptr);
        if (!namespaceURI.empty()) root->ns = xmlNewNs(root, xc(str(namespaceURI)), nullptr);
        xmlDocSetRootElement(doc, root);
    }
    if (!matches(root, tag, namespaceURI)) throw BindingError("Interface not supported");
    // The view keeps the address of the type, so the table must outlive every view derived from
    // this root.
    return TXMLNode(root, &type);
}

}  // namespace fiscora
