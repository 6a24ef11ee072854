#pragma once

#include <libxml/tree.h>

#include <string>

#include "common/XmlDocument.h"
#include "pos/invoicing/ine/IneComplement.h"

namespace morva::invoicing {

// An element being written; its children take its namespace, empty optional
// values are left out.
class XmlElement {
public:
    XmlElement(xmlNode* node) : node_(node) {}
    XmlElement child(const char* name) const { return childIn(node_->ns, name); }
    XmlElement childIn(xmlNs* ns, const char* name) const { return xmlNewChild(node_, ns, xml::chars(name), nullptr); }
    const XmlElement& set(const char* name, const std::string& value) const {
        xmlNewProp(node_, xml::chars(name), xml::chars(value));
        return *this;
    }
    const XmlElement& optional(const char* name, const std::string& value) const {
        if (!value.empty()) set(name, value);
        return *this;
    }
    xmlNode* node() const { return node_; }

private:
    xmlNode* node_;
};

// The complements a CFDI of either version may carry.
struct CfdiComplements {
    bool localTaxes = false;  // ISH as implocal:ImpuestosLocales
    std::string ishTotal, ishRate;
    const IneComplement* ine = nullptr;
    bool ineInUse() const { return ine && ine->inUse(); }
};

// A cfdi:Comprobante being written: the document, its root with the cfdi,
// xsi, implocal and ine namespaces it needs and its schemaLocation.
class ComprobanteWriter {
public:
    ComprobanteWriter(const char* cfdiLocation, const CfdiComplements& complements);

    XmlElement root() const { return root_; }
    // Writes cfdi:Complemento (local taxes, INE) when one is in use, and
    // returns the whole document.
    std::string finish();

private:
    xml::Document document_;
    XmlElement root_{nullptr};
    xmlNs* implocal_ = nullptr;
    CfdiComplements complements_;
};

}  // namespace morva::invoicing
