#pragma once

#include <string>
#include <vector>

namespace fiscora {

// A typed XML binding is data: one ElementType per element of a structure,
// naming its attributes, its registered children and, for a collection, the
// tag of its items. Every element handle checks its calls against its type.

enum class WriteRule {
    Plain,     // always writes, "" and 0 included
    NonEmpty,  // "" (or 0 for integers) writes nothing
};

enum class ValueKind {
    Text,       // attribute read and written as text
    Integer,    // attribute read and written as a 32-bit integer
    TextChild,  // text-only child element
};

struct ElementType;

struct AttributeDef {
    AttributeDef(std::string attributeName, ValueKind valueKind = ValueKind::Text)
        : name(std::move(attributeName)), kind(valueKind) {}
    std::string name;
    ValueKind kind;
};

struct ChildDef {
    std::string tag;
    const ElementType* type = nullptr;
};

struct ElementType {
    std::string className;                 // "TXMLEmisor", for messages
    std::vector<AttributeDef> attributes;  // declaration order
    std::vector<ChildDef> children;        // registration table, schema order
    std::string itemTag;                   // set on a collection element
    std::vector<std::string> lists;        // tags of repeated children beside other content
    WriteRule textWrite = WriteRule::NonEmpty;
    WriteRule integerWrite = WriteRule::NonEmpty;

    const AttributeDef* attribute(const std::string& name) const {
        for (const auto& a : attributes)
            if (a.name == name) return &a;
        return nullptr;
    }
    const ElementType* childType(const std::string& tag) const {
        for (const auto& c : children)
            if (c.tag == tag) return c.type;
        return nullptr;
    }
};

}  // namespace fiscora
