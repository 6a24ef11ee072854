/*
 * Holds one complement in its own XML document: Reset builds a template as text and sends it
 * through LoadXML, which parses and binds before it replaces anything.
 */
#include "fiscal_library/binding/ComplementWrapper.h"

namespace fiscora {

ComplementWrapper::ComplementWrapper(const ComplementType& type) : type_(type), root_(nullptr, nullptr) { Reset(); }

void ComplementWrapper::Reset() {
    // Prefix "tfd" and name "X" give <tfd:X xmlns:tfd="..."/>.
    LoadXML("<" + type_.prefix + ":" + type_.name + " xmlns:" + type_.prefix + "=\"" + type_.namespaceURI + "\"/>");
    if (!type_.version.empty()) root_.set(type_.versionAttribute, type_.version);
    for (const auto& [attribute, value] : type_.defaults) root_.set(attribute, value);
}

void ComplementWrapper::LoadXML(std::string_view xml) {
    morva::xml::Document loaded = morva::xml::Document::parse(xml, "UTF-8");
    const TXMLNode root = bindRoot(loaded.get(), *type_.rootType, type_.name,
                                   type_.anyNamespace ? std::string() : type_.namespaceURI);
    // parse and bindRoot are behind us, so a throw there left both members untouched.
    document_ = std::move(loaded);
    root_ = root;
}

}  // namespace fiscora
