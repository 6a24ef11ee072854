/*
 * Stands in for two stamping providers by registering canned handlers on local HTTP paths. One
 * fake speaks SOAP, checks a token digest and returns the whole stamped document as escaped text;
 * the other checks no token and answers a stamping request with the bare stamp element. Both build
 * their stamps with StampElement, copying the seal found in the request, so a reply matches the
 * document that was sent.
 */
#include "fiscal_library/tests/FakeProviders.h"

#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "common/Digest.h"
#include "fiscal_library/frame/TextUtils.h"

namespace fiscora::test {
namespace fs = std::filesystem;
namespace {

// Returns the first match anywhere in the text, or "" when there is none. The leading whitespace
// and the "=" right after the name keep "sello" from matching inside a longer name such as
// selloSAT. Entities are not decoded, so the value can be placed in another attribute unchanged.
std::string attributeOf(const std::string& xml, const std::string& name) {
    std::smatch match;
    return std::regex_search(xml, match, std::regex("\\s" + name + "=\"([^\"]*)\"")) ? match[1].str() : "";
}

}  // namespace

// The text is inserted without escaping, so it must already be valid as XML content.
std::string SoapFault(const std::string& spanishText) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
           "<faultcode>s:Client</faultcode><faultstring xml:lang=\"es-MX\">" +
           spanishText + "</faultstring></s:Fault></s:Body></s:Envelope>";
}

std::string StampElement(const std::string& selloCFD) {
    return "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" version=\"1.0\" UUID=\"" +
           StampUuid + "\" FechaTimbrado=\"" + StampDate + "\" selloCFD=\"" + selloCFD +
           "\" noCertificadoSAT=\"20001000000100005761\" selloSAT=\"" + SatSeal + "\"/>";
}

std::string StampedDocument(const std::string& cfdi) {
    const std::string close = "</cfdi:Comprobante>";
    std::string stamped = cfdi;
    // Inserts before the last closing tag, making the complement the final child of the invoice.
    // The input must contain that exact tag with the cfdi prefix: otherwise rfind gives npos and
    // insert throws std::out_of_range.
    stamped.insert(stamped.rfind(close),
                   "<cfdi:Complemento>" + StampElement(attributeOf(cfdi, "sello")) + "</cfdi:Complemento>");
    return stamped;
}

// Decoding turns an escaped document inside the envelope back into markup, which StampedDocument
// needs in order to find the closing tag.
std::string RequestValue(const std::string& envelope, const std::string& name) {
    return XMLDecode(TextBetween("<cfd:" + name + ">", "</cfd:" + name + ">", envelope));
}

namespace {
std::string ecodexReply(const std::string& element, const std::string& inner) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + element + " xmlns=\"" +
           TestNamespace + "\">" + inner + "</" + element + "></s:Body></s:Envelope>";
}

// Operations other than the token need the request token of the last token.
bool tokenMatches(const std::string& envelope) {
    // The expected value is the lowercase SHA-1 hex of the integrator id, a "|" and the issued
    // token. Sending the token itself, or an uppercase digest, does not match.
    return RequestValue(envelope, "Token") == morva::crypto::digestHex(morva::crypto::DigestAlgorithm::Sha1,
                                                                       TestIntegratorId + "|" + ProviderToken,
                                                                       morva::crypto::HexCase::Lower);
}
}  // namespace

FakeEcodex::FakeEcodex() {
    service.on("/ServicioSeguridad.svc", [](const SeenRequest&) {
        return ecodexReply("ObtenerTokenResponse", "<Token>" + ProviderToken + "</Token>");
    });
    service.on("/ServicioTimbrado.svc", [this](const SeenRequest& request) {
        if (!tokenMatches(request.body)) return SoapFault("Token invalido");
        // Read on each request through the captured this, so a test can set the fault after
        // construction. The token check comes first and wins when both apply. The fake must stay
        // at the same address while its handlers can run.
        if (!stampFault.empty()) return SoapFault(stampFault);
        const std::string stamped = StampedDocument(RequestValue(request.body, "DatosXML"));
        // The document travels as text inside DatosXML, so it is escaped here to keep its tags
        // from becoming part of the envelope.
        return ecodexReply("TimbraXMLResponse",
                           "<ComprobanteXML><DatosXML>" + XMLEncode(stamped) + "</DatosXML></ComprobanteXML>");
    });
    service.on("/ServicioCancelacion.svc", [](const SeenRequest& request) {
        if (!tokenMatches(request.body)) return SoapFault("Token invalido");
        // One path serves two operations, told apart by the SOAPAction header. Its value is still
        // wrapped in quotes, hence the closing quote in the suffix. Other actions get the receipt,
        // which reads the id from "UUID" instead of "guid".
        if (request.soapAction.ends_with("/CancelaMultiple\""))
            return ecodexReply("RespuestaCancelaMultiple", "<Resultado><Estatus>Cancelado</Estatus><UUID>" +
                                                               RequestValue(request.body, "guid") +
                                                               "</UUID></Resultado>");
        const std::string receipt = "<Acuse Fecha=\"2026-12-16T11:00:00\"><Folios><UUID>" +
                                    RequestValue(request.body, "UUID") +
                                    "</UUID><EstatusUUID>201</EstatusUUID></Folios><Nota>Cancelación ñ</Nota></Acuse>";
        return ecodexReply("RespuestaRecuperarAcuse", "<AcuseXML>" + XMLEncode(receipt) + "</AcuseXML>");
    });
    service.on("/ServicioClientes.svc", [](const SeenRequest& request) {
        if (!tokenMatches(request.body)) return SoapFault("Token invalido");
        return ecodexReply("EstatusCuentaResponse",
                           "<Estatus><FechaInicio>01/01/2026 00:00:00</FechaInicio><FechaFin>31/12/2026</FechaFin>"
                           "<TimbresAsignados>100</TimbresAsignados><TimbresDisponibles>40</TimbresDisponibles>"
                           "</Estatus>");
    });
}

FakeBackup::FakeBackup() {
    service.on("/timbre/timbrar.aspx", [this](const SeenRequest& request) {
        // A non-empty stampReply replaces the answer verbatim. Otherwise the seal is taken from
        // the raw body, which works only when the invoice is sent unescaped.
        return stampReply.empty() ? StampElement(attributeOf(request.body, "sello")) : stampReply;
    });
    service.on("/cancela/cancelar.aspx", [](const SeenRequest& request) {
        // The receipt puts its elements in a default namespace, unlike the other fake's receipt,
        // so clients have to cope with both forms.
        return "<Acuse xmlns=\"http://cancelacfd.sat.gob.mx\"><Folios><UUID>" +
               TextBetween("<UUID>", "</UUID>", request.body) +
               "</UUID><EstatusUUID>201</EstatusUUID></Folios></Acuse>";
    });
    service.on("/timbre/timbrar.asmx", [](const SeenRequest&) {
        return std::string(
            "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
            "<saldoResponse><saldo>250</saldo></saldoResponse></soap:Body></soap:Envelope>");
    });
}

}  // namespace fiscora::test
