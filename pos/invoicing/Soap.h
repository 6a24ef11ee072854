#pragma once

#include <libxml/tree.h>

#include <chrono>
#include <string>

#include "common/XmlDocument.h"
#include "pos/invoicing/StampingClient.h"

// The SOAP 1.1 pieces the provider's services share: text escaping, the
// envelope, the HTTPS post and the reading of answers. Failures throw
// StampingError with the class name the user's message starts with.
namespace morva::invoicing::soap {

// Text for an XML element or attribute value.
std::string escaped(const std::string& value);

struct Endpoint {
    std::string url;
    std::string caFile;  // PEM bundle; empty: the system's store
    std::chrono::seconds timeout{90};
};

// Posts `bodyContent` (the operation's element) in an envelope with the
// SOAPAction header; the answer's body text, a fault included.
std::string post(const Endpoint& endpoint, const std::string& soapAction, const std::string& bodyContent);

xml::Document parseAnswer(const std::string& body);
// The first element of that local name at or below `from`, or null.
const xmlNode* findElement(const xmlNode* from, const std::string& name);
// The text of a direct child, "" when it is absent.
std::string childText(const xmlNode* parent, const std::string& name);
bool childFlag(const xmlNode* parent, const std::string& name);
// The `<operation>Result` element of an answer, or the fault it carries thrown.
const xmlNode* resultOf(const xml::Document& answer, const std::string& operation);

}  // namespace morva::invoicing::soap
