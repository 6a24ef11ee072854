/*
 * Runs each operation of the main provider as two SOAP posts: the first gets a provider token, the
 * second sends the operation with a digest made from it. The public methods check the tax id,
 * escape their values and hand a template and an Operation to call, which does both posts.
 * ParseResponse replaces each reply by its payload and returns a kind; call succeeds only when the
 * second kind is the expected one. StampXML also checks the document first and afterwards restores
 * the Addenda and reloads. The settings are held by reference and must outlive the engine.
 */
#include "fiscal_library/providers/Ecodex.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "common/Digest.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/frame/TextUtils.h"
#include "fiscal_library/providers/DocumentText.h"

namespace fiscora {
namespace {

constexpr const char* TestTaxIdRequired = "En modo Demo o Servicio=Prueba debe usar el RFC AAA010101AAA";

// Request elements; each envelope is one line without blanks between elements.
constexpr const char* TokenRequest =
    "<cfd:SolicitudObtenerToken><cfd:RFC>%RFC%</cfd:RFC><cfd:TransaccionID>%TransaccionID%</cfd:TransaccionID>"
    "</cfd:SolicitudObtenerToken>";
constexpr const char* StampRequest =
    "<cfd:SolicitudTimbraXML><cfd:ComprobanteXML><cfd:DatosXML>%DatosXML%</cfd:DatosXML></cfd:ComprobanteXML>"
    "<cfd:RFC>%RFC%</cfd:RFC><cfd:Token>%Token%</cfd:Token><cfd:TransaccionID>%TransaccionID%</cfd:TransaccionID>"
    "</cfd:SolicitudTimbraXML>";
// The transaction id is fixed in the text and must stay equal to FixedTransactionId, which
// CancelUUID gives to the token step; otherwise the two requests would carry different ids. The
// receipt request below follows the same rule.
constexpr const char* CancelRequest =
    "<cfd:SolicitudCancelaMultiple><cfd:ListaCancelar><cfd:guid>%UUID%</cfd:guid></cfd:ListaCancelar>"
    "<cfd:RFC>%RFC%</cfd:RFC><cfd:Token>%Token%</cfd:Token><cfd:TransaccionID>690504</cfd:TransaccionID>"
    "</cfd:SolicitudCancelaMultiple>";
constexpr const char* ReceiptRequest =
    "<cfd:SolicitudAcuse><cfd:RFC>%RFC%</cfd:RFC><cfd:Token>%Token%</cfd:Token>"
    "<cfd:TransaccionID>690504</cfd:TransaccionID><cfd:UUID>%UUID%</cfd:UUID></cfd:SolicitudAcuse>";
constexpr const char* AccountRequest =
    "<cfd:SolicitudEstatusCuenta><cfd:RFC>%RFC%</cfd:RFC><cfd:Token>%Token%</cfd:Token>"
    "<cfd:TransaccionID>%TransaccionID%</cfd:TransaccionID></cfd:SolicitudEstatusCuenta>";
constexpr const char* RetrieveRequest =
    "<cfd:SolicitudObtenerComprobante><cfd:RFC>%RFC%</cfd:RFC><cfd:Token>%Token%</cfd:Token>"
    "<cfd:TransaccionID>%TransaccionID%</cfd:TransaccionID>"
    "<cfd:TransaccionOriginal>%TransaccionOriginal%</cfd:TransaccionOriginal><cfd:UUID>%UUID%</cfd:UUID>"
    "</cfd:SolicitudObtenerComprobante>";

std::string upper(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::toupper is undefined for the negative values that
    // bytes above 127 become where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

bool contains(std::string_view text, std::string_view marker) { return text.find(marker) != std::string_view::npos; }

// The entire text must be one number in range: "40" gives 40, while "", "40 ", "+40" and an
// overflowing number give 0.
long integerOrZero(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// From just after the first `start` tag to the "</faultstring>" that closes
// it, so a Spanish text after an English one is found too.
std::string faultText(std::string_view reply, std::string_view start) {
    // The start tag must be present, as classify checks before calling; npos plus the tag's size
    // would wrap round to a meaningless position. A missing closing tag gives an empty text.
    const std::size_t from = reply.find(start) + start.size();
    const std::size_t to = reply.find("</faultstring>", from);
    return to == std::string_view::npos ? std::string() : std::string(reply.substr(from, to - from));
}

// Used stamps are computed: 100 assigned and 40 available show 60. A count that is not a plain
// integer enters the subtraction as 0, while its own line shows the text as received.
std::string accountText(const std::string& reply) {
    const std::string assigned = XMLTagValue("TimbresAsignados", reply);
    const std::string available = XMLTagValue("TimbresDisponibles", reply);
    return "Vigencia del " + XMLTagValue("FechaInicio", reply) + " al " + XMLTagValue("FechaFin", reply) +
           "\r\n\r\nTimbres Asignados : " + assigned +
           "\r\n\r\nTimbres Usados : " + std::to_string(integerOrZero(assigned) - integerOrZero(available)) +
           "\r\n\r\nTimbres Disponibles : " + available;
}

// The first matching marker decides the kind. The tests read a copy because text is overwritten on
// the way. For rkCancelled, and for a reply that matches nothing and so counts as a fault, text
// stays the whole reply.
ResponseKind classify(std::string& text) {
    using enum ResponseKind;
    const std::string reply = text;
    if (contains(reply, "RespuestaRecuperarAcuse")) {
        // The receipt travels as escaped XML inside AcuseXML. Decoded text without EstatusUUID is
        // treated as a fault and becomes its message.
        text = XMLDecode(XMLTagValue("AcuseXML", reply));
        return contains(text, "EstatusUUID") ? rkReceipt : rkFault;
    }
    if (contains(reply, "RespuestaCancelaMultiple")) {
        text = XMLTagValue("Estatus", reply);
        // The match is exact: any other status, an empty one included, is a fault with that status
        // as its message.
        return text == "Cancelado" ? rkCancelStatus : rkFault;
    }
    if (contains(reply, "RespuestaRegistro")) {
        text = XMLTagValue("ClaveCertificado", reply);
        return rkRegistration;
    }
    if (contains(reply, "RespuestaAsignacionTimbres")) {
        text = "Saldo Anterior : " + XMLTagValue("SaldoAnterior", reply) +
               "\r\nSaldo Nuevo : " + XMLTagValue("SaldoNuevo", reply);
        return rkStampAssignment;
    }
    if (contains(reply, "TimbresAsignados")) {
        text = accountText(reply);
        return rkAccountStatus;
    }
    if (contains(reply, "<Cancelada>true")) return rkCancelled;
    // Spanish is tried first, so a reply with both languages yields the Spanish text.
    for (const char* fault : {"<faultstring xml:lang=\"es-MX\">", "<faultstring xml:lang=\"en-US\">"}) {
        if (contains(reply, fault)) {
            text = faultText(reply, fault);
            return rkFault;
        }
    }
    if (contains(reply, "<Token>")) {
        text = XMLTagValue("Token", reply);
        return rkToken;
    }
    // The document is looked for in escaped form because it comes as text inside DatosXML; one
    // decoding gives back its XML.
    if (contains(reply, "&lt;cfdi:Comprobante") || contains(reply, "&lt;retenciones:Retenciones")) {
        text = XMLDecode(XMLTagValue("DatosXML", reply));
        return rkDocument;
    }
    return rkFault;
}

}  // namespace

ResponseKind ParseResponse(std::string& text) {
    // Must be read before classify, which replaces the reply by its payload and so can lose the
    // RFC element.
    const std::string taxId = XMLTagValue("RFC", text);
    const ResponseKind kind = classify(text);
    if (contains(text, "No existen Folios disponibles para el contribuyente"))
        text += "\r\n(ademas del saldo no olvide revisar su vigencia)";
    if (contains(text, "401 Fecha fuera de rango para timbrado"))
        text += "\r\n(retrase el reloj de su PC unos minutos y vuelva a intentarlo)";
    if (contains(text, "Emisor no encontrado")) text += " (" + taxId + ")";
    return kind;
}

// The digest is sent in place of the provider token: id 7 and token abc hash the text 7|abc into
// 40 hex characters, which need no XML escaping.
std::string RequestToken(std::string_view integratorId, std::string_view providerToken) {
    const std::string text = std::string(integratorId) + "|" + std::string(providerToken);
    return morva::crypto::digestHex(morva::crypto::DigestAlgorithm::Sha1, text, morva::crypto::HexCase::Lower);
}

// The constants of one provider operation. post appends path to the base URL and joins namespace,
// service and name with slashes into the SOAP action, which ends in Timbrado/TimbraXML for
// stamping.
struct TEcodexEngine::Operation {
    const char* service;  // provider service name in the SOAP action
    const char* path;
    const char* name;
    ResponseKind expected;
};

// Declares the cfd prefix that the request templates use. The request goes in unescaped because it
// is markup, so its values must be escaped beforehand.
std::string TEcodexEngine::envelope(std::string_view request) const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body xmlns:cfd=\"" +
           settings_.EcodexModelNamespace + "\">" + std::string(request) + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

ProviderReply TEcodexEngine::post(Service service, const Operation& operation, const std::string& body) const {
    const std::string& base = service == Service::Production ? settings_.EcodexProductionURL : settings_.EcodexTestURL;
    const std::string action = settings_.EcodexModelNamespace + "/" + operation.service + "/" + operation.name;
    return PostToProvider(settings_, base + operation.path, body, "text/xml;charset=utf-8", action);
}

// Connection errors and faults of either post come back with their text; a reply of another
// unexpected kind gives the default-constructed answer. values is taken by copy so that the token
// and tax id can be added.
ProviderAnswer TEcodexEngine::call(Service service, const Operation& operation, std::string_view taxId,
                                   std::string_view tokenTransactionId, std::string_view integratorId,
                                   const char* request, std::vector<Placeholder> values) const {
    static const Operation token{"Seguridad", "/ServicioSeguridad.svc", "ObtenerToken", ResponseKind::rkToken};
    ProviderAnswer unknown;
    const std::string rfc = XMLEncode(taxId);
    const std::string transaction = XMLEncode(tokenTransactionId);
    ProviderReply reply = post(
        service, token, envelope(FillTemplate(TokenRequest, {{"%RFC%", rfc}, {"%TransaccionID%", transaction}})));
    if (!reply.received) return {false, reply.text};
    ResponseKind kind = ParseResponse(reply.text);
    if (kind == ResponseKind::rkFault) return {false, reply.text};
    if (kind != ResponseKind::rkToken) return unknown;

    const std::string requestToken = RequestToken(integratorId, reply.text);
    values.push_back({"%Token%", requestToken});
    values.push_back({"%RFC%", rfc});
    reply = post(service, operation, envelope(FillTemplate(request, values)));
    if (!reply.received) return {false, reply.text};
    kind = ParseResponse(reply.text);
    if (kind == ResponseKind::rkFault) return {false, reply.text};
    if (kind == operation.expected) return {true, reply.text};
    return unknown;
}

// In production no tax id is refused. For the test service the comparison ignores case, so
// aaa010101aaa passes and is later sent as written.
bool TEcodexEngine::testTaxIdRefused(Service service, std::string_view taxId, ProviderAnswer& answer) {
    if (service == Service::Test && upper(taxId) != TestTaxId) {
        answer.message = TestTaxIdRequired;
        return true;
    }
    return false;
}

StampAnswer TEcodexEngine::StampXML(Service service, TCFD& document, std::string_view taxId,
                                    std::string_view transactionId, std::string_view integratorId) const {
    static const Operation stamp{"Timbrado", "/ServicioTimbrado.svc", "TimbraXML", ResponseKind::rkDocument};
    StampAnswer answer;
    const std::string xml = document.Comprobante().xml();
    // Serialized XML shows a less-than sign inside a value as this entity, so finding it means a
    // value holds that character. The method then ends before any request is sent.
    if (contains(xml, "&lt;")) {
        answer.message = "El CFDI tiene un caracter invalido \"<\"";
        return answer;
    }
    if (contains(xml, "&gt;")) {
        answer.message = "El CFDI tiene un caracter invalido \">\"";
        return answer;
    }
    // Both the issuer in the document and the taxId argument must be the test id. A document
    // without Emisor gives an empty id and is refused too.
    if (service == Service::Test && upper(IssuerTaxId(document)) != TestTaxId) {
        answer.message = TestTaxIdRequired;
        return answer;
    }
    if (testTaxIdRefused(service, taxId, answer)) return answer;

    // The document itself keeps its Addenda: a failure here leaves it as loaded.
    const std::string addenda = AddendaToRestore(document);
    const std::string data = XMLEncode(ComprobanteToSend(document));
    const std::string transaction = XMLEncode(transactionId);
    // Assigns the base part only; stamped, reloaded and stampedText keep their defaults until the
    // stamp is confirmed.
    static_cast<ProviderAnswer&>(answer) = call(service, stamp, taxId, transactionId, integratorId, StampRequest,
                                                {{"%DatosXML%", data}, {"%TransaccionID%", transaction}});
    if (!answer.ok) return answer;
    if (!contains(answer.message, "TimbreFiscalDigital")) {
        // A document without a stamp is no stamping.
        answer.ok = false;
        answer.message = "Error Local: el PAC devolvio el CFDI sin timbre";
        return answer;
    }
    answer.stamped = true;
    answer.stampedText = answer.message;
    if (!addenda.empty()) {
        const std::string close = "</cfdi:Comprobante>";
        std::string& text = answer.stampedText;
        // Each insertion pushes the closing tag right by the Addenda's length, so the search
        // resumes past both: a tag at 500 with an 80-character Addenda moves to 580, and the next
        // search starts at 599. Resuming at the old position would find the same tag again and
        // never end.
        for (std::size_t at = text.find(close); at != std::string::npos;
             at = text.find(close, at + addenda.size() + close.size()))
            text.insert(at, addenda);
    }
    // A failed load does not undo the stamping: ok and stamped stay true, and stampedText holds
    // the document for the caller to keep.
    answer.reloaded = document.LoadFromXML(answer.stampedText);
    return answer;
}

ProviderAnswer TEcodexEngine::CancelUUID(Service service, std::string_view taxId, std::string_view uuid,
                                         std::string_view integratorId) const {
    static const Operation cancel{"Cancelaciones", "/ServicioCancelacion.svc", "CancelaMultiple",
                                  ResponseKind::rkCancelStatus};
    ProviderAnswer answer;
    if (testTaxIdRefused(service, taxId, answer)) return answer;
    const std::string id = XMLEncode(uuid);
    return call(service, cancel, taxId, FixedTransactionId, integratorId, CancelRequest, {{"%UUID%", id}});
}

ProviderAnswer TEcodexEngine::GetCancellationReceipt(Service service, std::string_view taxId, std::string_view uuid,
                                                     std::string_view integratorId) const {
    static const Operation receipt{"Cancelaciones", "/ServicioCancelacion.svc", "RecuperarAcuses",
                                   ResponseKind::rkReceipt};
    ProviderAnswer answer;
    if (testTaxIdRefused(service, taxId, answer)) return answer;
    const std::string id = XMLEncode(uuid);
    return call(service, receipt, taxId, FixedTransactionId, integratorId, ReceiptRequest, {{"%UUID%", id}});
}

ProviderAnswer TEcodexEngine::GetAccountStatus(Service service, std::string_view taxId, std::string_view transactionId,
                                               std::string_view integratorId) const {
    static const Operation account{"ServicioClientes", "/ServicioClientes.svc", "EstatusCuenta",
                                   ResponseKind::rkAccountStatus};
    ProviderAnswer answer;
    if (testTaxIdRefused(service, taxId, answer)) return answer;
    const std::string transaction = XMLEncode(transactionId);
    return call(service, account, taxId, transactionId, integratorId, AccountRequest,
                {{"%TransaccionID%", transaction}});
}

// On success the message is the decoded document. It is neither checked for a stamp nor loaded,
// unlike in StampXML.
ProviderAnswer TEcodexEngine::RetrieveDocument(Service service, std::string_view taxId, std::string_view transactionId,
                                               std::string_view stampTransactionId, std::string_view uuid,
                                               std::string_view integratorId) const {
    static const Operation retrieve{"Repositorio", "/ServicioRepositorio.svc", "ObtenerComprobante",
                                    ResponseKind::rkDocument};
    ProviderAnswer answer;
    if (testTaxIdRefused(service, taxId, answer)) return answer;
    const std::string transaction = XMLEncode(transactionId);
    const std::string original = XMLEncode(stampTransactionId);
    const std::string id = XMLEncode(uuid);
    return call(service, retrieve, taxId, transactionId, integratorId, RetrieveRequest,
                {{"%TransaccionID%", transaction}, {"%TransaccionOriginal%", original}, {"%UUID%", id}});
}

}  // namespace fiscora
