/*
 * Carries out the provider's SOAP operations: each method turns its arguments into escaped XML,
 * `call` wraps them with the credentials in the operation's element and posts it, and the reply is
 * parsed into a plain record. A refusal by the provider comes back as a record whose
 * OperacionExitosa is false, not as an exception, so callers must check that flag before using the
 * XML or Acuse.
 */
#include "pos/invoicing/remote/ConexionRemotaSoap.h"

#include <cstdlib>

#include "common/IniFile.h"

namespace morva::invoicing::remote {
namespace {

// Escapes the value but inserts the name as it is, so names must be literals that are valid in
// XML.
std::string element(const std::string& name, const std::string& value) {
    return "<" + name + ">" + soap::escaped(value) + "</" + name + ">";
}

}  // namespace

RemoteSettings RemoteSettings::fromInstallation(const std::filesystem::path& iniFile) {
    const IniFile ini(iniFile, IniFile::Encoding::Utf8);
    RemoteSettings s;
    s.endpoint.url = ini.readString("ConexionRemota", "URL");
    s.endpoint.caFile = ini.readString("ConexionRemota", "CA");
    s.serviceNamespace = ini.readString("ConexionRemota", "Namespace", s.serviceNamespace);
    s.portalSat = ini.readString("ConexionRemota", "PortalSAT", s.portalSat);
    // atol gives 0 for text that does not start with a number, so "abc", "0" and negative values
    // keep the endpoint's own timeout, while "45" gives 45 seconds.
    const long seconds = std::atol(ini.readString("ConexionRemota", "TiempoEspera", "90").c_str());
    if (seconds > 0) s.endpoint.timeout = std::chrono::seconds(seconds);
    return s;
}

// `arguments` goes into the body unescaped and must already be XML. The action is the namespace
// directly followed by the operation's name, so a configured Namespace has to end with its
// separator.
std::string ConexionRemotaSoap::call(const std::string& operation, const Credenciales& credenciales,
                                     const std::string& arguments) const {
    const std::string& ns = settings_.serviceNamespace;
    return soap::post(settings_.endpoint, ns + operation,
                      "<" + operation + " xmlns=\"" + soap::escaped(ns) + "\">" + writeCredenciales(credenciales) +
                          arguments + "</" + operation + ">");
}

// The values are listed in the order of RespuestaOperacion's members; reordering that struct would
// silently mix up the texts.
RespuestaOperacion ConexionRemotaSoap::operationReply(const std::string& operation, const Credenciales& credenciales,
                                                      const std::string& arguments) const {
    const xml::Document answer = soap::parseAnswer(call(operation, credenciales, arguments));
    const xmlNode* r = soap::resultOf(answer, operation);
    return {soap::childFlag(r, "OperacionExitosa"),
            soap::childText(r, "ErrorGeneral"),
            soap::childText(r, "ErrorDetallado"),
            soap::childText(r, "XML"),
            soap::childText(r, "CBB"),
            soap::childText(r, "PDF")};
}

RespuestaOperacion ConexionRemotaSoap::GenerarCFDIv32(const Credenciales& credenciales,
                                                      const ComprobanteRemota& comprobante) const {
    return operationReply("GenerarCFDIv32", credenciales, writeComprobante(comprobante));
}

RespuestaOperacion ConexionRemotaSoap::EnviarCFDI(const Credenciales& credenciales, const std::string& uuid,
                                                  const std::string& email) const {
    return operationReply("EnviarCFDI", credenciales, element("uuid", uuid) + element("email", email));
}

RespuestaOperacion ConexionRemotaSoap::ObtenerXMLPorReferencia(const Credenciales& credenciales,
                                                               const std::string& referencia) const {
    return operationReply("ObtenerXMLPorReferencia", credenciales, element("referencia", referencia));
}

// Each uuid becomes a `string` element inside `uuids`; an empty vector still sends the empty list
// element.
RespuestaCancelacionR ConexionRemotaSoap::CancelarCFDIs(const Credenciales& credenciales,
                                                        const std::vector<std::string>& uuids) const {
    std::string list = "<uuids>";
    for (const std::string& uuid : uuids) list += element("string", uuid);
    list += "</uuids>";
    const xml::Document answer = soap::parseAnswer(call("CancelarCFDIs", credenciales, list));
    const xmlNode* r = soap::resultOf(answer, "CancelarCFDIs");
    return {soap::childFlag(r, "OperacionExitosa"), soap::childText(r, "ErrorGeneral"),
            soap::childText(r, "ErrorDetallado"), soap::childText(r, "Acuse")};
}

}  // namespace morva::invoicing::remote
