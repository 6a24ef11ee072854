#include "pos/invoicing/StampingClient.h"

#include <libxml/tree.h>

#include "common/HttpClient.h"
#include "common/IniFile.h"
#include "common/XmlDocument.h"

namespace morva::invoicing {
namespace {

std::string escaped(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
    return out;
}

const char* interfaceName(StampingService service) { return service == StampingService::Cfdi33 ? "IWSCFDI33" : "IWSTFD"; }

std::string localName(const xmlNode* node) { return xml::text(node->name); }

const xmlNode* findElement(const xmlNode* from, const std::string& name) {
    for (const xmlNode* n = from; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (localName(n) == name) return n;
        if (const xmlNode* found = findElement(n->children, name)) return found;
    }
    return nullptr;
}

// The text of a direct child, "" when it is absent.
std::string childText(const xmlNode* parent, const std::string& name) {
    for (const xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && localName(n) == name) {
            xmlChar* content = xmlNodeGetContent(n);
            std::string value = xml::text(content);
            xmlFree(content);
            return value;
        }
    return "";
}

bool childFlag(const xmlNode* parent, const std::string& name) { return childText(parent, name) == "true"; }

// The result element of an answer, or the fault it carries.
const xmlNode* resultOf(const xml::Document& answer, const std::string& operation) {
    if (const xmlNode* fault = findElement(answer.root(), "Fault"))
        throw StampingError("ESOAPFault", childText(fault, "faultstring"));
    const xmlNode* result = findElement(answer.root(), operation + "Result");
    if (!result) throw StampingError("ESOAPRespuesta", "La respuesta del servicio no trae " + operation + "Result");
    return result;
}

xml::Document parseAnswer(const std::string& body) {
    try {
        return xml::Document::parse(body);
    } catch (const std::exception& error) {
        throw StampingError("ESOAPRespuesta", std::string("Respuesta ilegible del servicio: ") + error.what());
    }
}

StampReply stampReplyOf(const std::string& body, const std::string& operation) {
    const xml::Document answer = parseAnswer(body);
    const xmlNode* r = resultOf(answer, operation);
    return {childFlag(r, "OperacionExitosa"), childText(r, "MensajeError"), childText(r, "MensajeErrorDetallado"),
            childText(r, "XMLResultado")};
}

}  // namespace

StampingEndpoints StampingEndpoints::fromInstallation(const std::filesystem::path& iniFile) {
    const IniFile ini(iniFile, IniFile::Encoding::Utf8);
    StampingEndpoints e;
    e.url32 = ini.readString("Timbrado", "URL32");
    e.url33 = ini.readString("Timbrado", "URL33");
    e.serviceNamespace = ini.readString("Timbrado", "Namespace", e.serviceNamespace);
    e.caFile = ini.readString("Timbrado", "CA");
    const long seconds = std::atol(ini.readString("Timbrado", "TiempoEspera", "90").c_str());
    if (seconds > 0) e.timeout = std::chrono::seconds(seconds);
    return e;
}

std::string StampingClient::call(StampingService service, const std::string& operation,
                                 const std::vector<std::pair<std::string, std::string>>& parameters) const {
    const std::string& ns = endpoints_.serviceNamespace;
    std::string body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<s:Body><" + operation + " xmlns=\"" + escaped(ns) + "\">";
    for (const auto& [name, value] : parameters) body += "<" + name + ">" + escaped(value) + "</" + name + ">";
    body += "</" + operation + "></s:Body></s:Envelope>";

    http::Options options;
    options.timeout = endpoints_.timeout;
    options.caFile = endpoints_.caFile;
    const std::string& url = service == StampingService::Cfdi33 ? endpoints_.url33 : endpoints_.url32;
    const std::string action = "SOAPAction: \"" + ns + interfaceName(service) + "/" + operation + "\"";
    const http::Response response = http::Client(options).post(url, body, "text/xml; charset=utf-8", {action});
    if (!response.received) throw StampingError("ESOAPHTTPException", response.error);
    // A SOAP fault comes with status 500 and is read as a fault.
    if (response.status != 200 && response.body.find("Fault") == std::string::npos)
        throw StampingError("ESOAPHTTPException", "HTTP " + std::to_string(response.status));
    return response.body;
}

StampReply StampingClient::TimbrarCFDI(const std::string& usuario, const std::string& password,
                                       const std::string& cadenaXML, const std::string& referencia) const {
    return stampReplyOf(call(StampingService::Cfdi33, "TimbrarCFDI",
                             {{"usuario", usuario}, {"password", password}, {"cadenaXML", cadenaXML},
                              {"referencia", referencia}}),
                        "TimbrarCFDI");
}

StampReply StampingClient::ConsultarTimbrePorReferencia(const std::string& usuario, const std::string& password,
                                                        const std::string& referencia) const {
    return stampReplyOf(call(StampingService::Cfdi33, "ConsultarTimbrePorReferencia",
                             {{"usuario", usuario}, {"password", password}, {"referencia", referencia}}),
                        "ConsultarTimbrePorReferencia");
}

CreditsReply StampingClient::ConsultarCreditos(StampingService service, const std::string& usuario,
                                               const std::string& password) const {
    const xml::Document answer =
        parseAnswer(call(service, "ConsultarCreditos", {{"usuario", usuario}, {"password", password}}));
    const xmlNode* r = resultOf(answer, "ConsultarCreditos");
    CreditsReply reply{childFlag(r, "OperacionExitosa"), childText(r, "MensajeError"), {}};
    for (const xmlNode* list = r->children; list; list = list->next) {
        if (list->type != XML_ELEMENT_NODE || localName(list) != "Paquetes") continue;
        for (const xmlNode* p = list->children; p; p = p->next)
            if (p->type == XML_ELEMENT_NODE)
                reply.paquetes.push_back({childText(p, "Paquete"), std::atol(childText(p, "TimbresUsados").c_str()),
                                          std::atol(childText(p, "TimbresRestantes").c_str()), childFlag(p, "EnUso"),
                                          childText(p, "FechaVencimiento")});
    }
    return reply;
}

}  // namespace morva::invoicing
