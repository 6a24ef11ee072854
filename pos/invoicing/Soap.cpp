/*
 * Wraps an operation in a SOAP envelope, posts it and finds the values in the answer. The usual
 * path is post, parseAnswer, resultOf, then childText or childFlag on the result. Transport
 * trouble, unreadable XML, faults and absent results all become StampingError. The nodes returned
 * point into the parsed document, which must stay alive while they are read.
 */
#include "pos/invoicing/Soap.h"

#include "common/HttpClient.h"

namespace morva::invoicing::soap {

std::string escaped(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // Lets the same function serve attribute values written between double quotes.
        case '"':
            out += "&quot;";
            break;
        // XML parsers turn a literal carriage return into a line feed; the character reference
        // brings it through unchanged.
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string post(const Endpoint& endpoint, const std::string& soapAction, const std::string& bodyContent) {
    // bodyContent is inserted as markup, so the values inside it must be escaped beforehand.
    const std::string body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body>" +
        bodyContent + "</s:Body></s:Envelope>";
    http::Options options;
    options.timeout = endpoint.timeout;
    options.caFile = endpoint.caFile;
    const http::Response response = http::Client(options).post(endpoint.url, body, "text/xml; charset=utf-8",
                                                               {"SOAPAction: \"" + soapAction + "\""});
    // No answer arrived at all, so there is no status to judge.
    if (!response.received) throw StampingError("ESOAPHTTPException", response.error);
    // A SOAP fault comes with status 500 and is read as a fault.
    if (response.status != 200 && response.body.find("Fault") == std::string::npos)
        throw StampingError("ESOAPHTTPException", "HTTP " + std::to_string(response.status));
    return response.body;
}

xml::Document parseAnswer(const std::string& body) {
    try {
        return xml::Document::parse(body);
    } catch (const std::exception& error) {
        throw StampingError("ESOAPRespuesta", std::string("Respuesta ilegible del servicio: ") + error.what());
    }
}

// Searches depth first: a node's descendants come before its next sibling. The siblings after
// `from` are searched as well. libxml2 keeps the prefix out of the name, so "Fault" also finds
// "s:Fault".
const xmlNode* findElement(const xmlNode* from, const std::string& name) {
    for (const xmlNode* n = from; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xml::text(n->name) == name) return n;
        if (const xmlNode* found = findElement(n->children, name)) return found;
    }
    return nullptr;
}

std::string childText(const xmlNode* parent, const std::string& name) {
    // A null parent has no children and gives "". An absent element and an empty one cannot be
    // told apart by the result.
    for (const xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xml::text(n->name) == name) {
            xmlChar* content = xmlNodeGetContent(n);
            std::string value = xml::text(content);
            // xmlNodeGetContent allocates the text for its caller, so it is copied and then
            // released.
            xmlFree(content);
            return value;
        }
    return "";
}

// The match is exact, so an absent flag reads as false.
bool childFlag(const xmlNode* parent, const std::string& name) { return childText(parent, name) == "true"; }

const xmlNode* resultOf(const xml::Document& answer, const std::string& operation) {
    // The fault is checked before the result, so that the service's own reason is reported and not
    // a missing element.
    if (const xmlNode* fault = findElement(answer.root(), "Fault"))
        throw StampingError("ESOAPFault", childText(fault, "faultstring"));
    const xmlNode* result = findElement(answer.root(), operation + "Result");
    if (!result) throw StampingError("ESOAPRespuesta", "La respuesta del servicio no trae " + operation + "Result");
    return result;
}

}  // namespace morva::invoicing::soap
