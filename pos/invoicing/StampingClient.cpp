/*
 * Speaks to the provider's stamping services by building an operation's element, posting it and
 * copying the answer into plain reply structures. The public operations share call, which chooses
 * the address and SOAPAction by service. A refusal by the provider comes back as a reply with its
 * success flag unset, while transport trouble and SOAP faults are thrown as StampingError by the
 * soap functions. Endpoints are read from the installation's ini file.
 */
#include "pos/invoicing/StampingClient.h"

#include <libxml/tree.h>

#include "common/IniFile.h"
#include "common/XmlDocument.h"
#include "pos/invoicing/Soap.h"

namespace morva::invoicing {
namespace {

using soap::childFlag;
using soap::childText;
using soap::parseAnswer;
using soap::resultOf;

// This name becomes part of the SOAPAction, so it has to agree with the address chosen in call.
const char* interfaceName(StampingService service) {
    return service == StampingService::Cfdi33 ? "IWSCFDI33" : "IWSTFD";
}

StampReply stampReplyOf(const std::string& body, const std::string& operation) {
    const xml::Document answer = parseAnswer(body);
    // r points into answer; the reply is filled with copies before answer is destroyed.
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
    // Passes the current value as the default, so a missing key keeps the built-in namespace.
    e.serviceNamespace = ini.readString("Timbrado", "Namespace", e.serviceNamespace);
    e.caFile = ini.readString("Timbrado", "CA");
    // atol gives 0 for text that is not a number; zero and negative values then leave the
    // structure's own timeout in place.
    const long seconds = std::atol(ini.readString("Timbrado", "TiempoEspera", "90").c_str());
    if (seconds > 0) e.timeout = std::chrono::seconds(seconds);
    return e;
}

std::string StampingClient::call(StampingService service, const std::string& operation,
                                 const std::vector<std::pair<std::string, std::string>>& parameters) const {
    const std::string& ns = endpoints_.serviceNamespace;
    std::string body = "<";
    // Declares the namespace as the default one, so the parameter elements inside belong to it
    // without a prefix.
    body.append(operation).append(" xmlns=\"").append(soap::escaped(ns)).append("\">");
    // Parameters are written in the order given. Values are escaped but names are not, so a name
    // must already be a valid XML element name.
    for (const auto& [name, value] : parameters)
        body.append("<").append(name).append(">").append(soap::escaped(value)).append("</").append(name).append(">");
    body.append("</").append(operation).append(">");
    const std::string& url = service == StampingService::Cfdi33 ? endpoints_.url33 : endpoints_.url32;
    // The namespace and interface name are joined with no separator: "N/" with the 3.3 service and
    // TimbrarCFDI gives "N/IWSCFDI33/TimbrarCFDI".
    return soap::post({url, endpoints_.caFile, endpoints_.timeout}, ns + interfaceName(service) + "/" + operation,
                      body);
}

StampReply StampingClient::TimbrarCFDI(const std::string& usuario, const std::string& password,
                                       const std::string& cadenaXML, const std::string& referencia,
                                       StampingService service) const {
    // cadenaXML is a whole XML document sent as text. The escaping in call keeps its markup from
    // becoming part of the envelope.
    return stampReplyOf(
        call(service, "TimbrarCFDI",
             {{"usuario", usuario}, {"password", password}, {"cadenaXML", cadenaXML}, {"referencia", referencia}}),
        "TimbrarCFDI");
}

StampReply StampingClient::ConsultarTimbrePorReferencia(const std::string& usuario, const std::string& password,
                                                        const std::string& referencia, StampingService service) const {
    // Sends no document: the reference alone identifies the invoice, so it must be the text used
    // when stamping. The reply is read in the same way as that of TimbrarCFDI.
    return stampReplyOf(call(service, "ConsultarTimbrePorReferencia",
                             {{"usuario", usuario}, {"password", password}, {"referencia", referencia}}),
                        "ConsultarTimbrePorReferencia");
}

CreditsReply StampingClient::ConsultarCreditos(StampingService service, const std::string& usuario,
                                               const std::string& password) const {
    // Kept in a variable because the nodes read below belong to it.
    const xml::Document answer = parseAnswer(
        call(service, "ConsultarCreditos", {{"usuario", usuario}, {"password", password}}));
    const xmlNode* r = resultOf(answer, "ConsultarCreditos");
    // The package list starts empty and stays so when the answer brings none, as a refusal may.
    CreditsReply reply{childFlag(r, "OperacionExitosa"), childText(r, "MensajeError"), {}};
    for (const xmlNode* list = r->children; list; list = list->next) {
        // Skips the whitespace nodes between elements and the result's other values.
        if (list->type != XML_ELEMENT_NODE || xml::text(list->name) != "Paquetes") continue;
        // Takes each child element as a package whatever its name. A count that is absent or not a
        // number becomes 0.
        for (const xmlNode* p = list->children; p; p = p->next)
            if (p->type == XML_ELEMENT_NODE)
                reply.paquetes.push_back({childText(p, "Paquete"), std::atol(childText(p, "TimbresUsados").c_str()),
                                          std::atol(childText(p, "TimbresRestantes").c_str()), childFlag(p, "EnUso"),
                                          childText(p, "FechaVencimiento")});
    }
    return reply;
}

}  // namespace morva::invoicing
