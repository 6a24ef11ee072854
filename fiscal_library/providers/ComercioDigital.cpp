/*
 * Stamps, cancels and asks for the balance at the backup provider. Stamping and cancelling post
 * XML with the credentials in the query string, while the balance query carries them inside a SOAP
 * body. The password first goes through BackupPassword, PostToProvider does the exchange, and a
 * failed connection returns its text at once. Success is judged by markers in the raw reply;
 * ParseBackupResponse picks the message for cancelling and balance, and stamping returns the reply
 * itself. The provider object holds the settings by reference, so they must outlive it.
 */
#include "fiscal_library/providers/ComercioDigital.h"

#include <exception>

#include "common/HttpClient.h"
#include "common/Utf8.h"
#include "fiscal_library/frame/TextUtils.h"
#include "fiscal_library/providers/CancelaSAT.h"
#include "fiscal_library/providers/DocumentText.h"

namespace fiscora {
namespace {

// The namespace goes in as configured; tax id and password must be XML-escaped before they fill
// their places.
constexpr const char* BalanceEnvelope =
    "<SOAP-ENV:Envelope xmlns:tns=\"%namespace%\" xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\">"
    "<SOAP-ENV:Body><tns:saldo><tns:empresa>%RFC%</tns:empresa><tns:pwd>%password%</tns:pwd></tns:saldo>"
    "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

bool contains(std::string_view text, std::string_view marker) { return text.find(marker) != std::string_view::npos; }

}  // namespace

// With an empty password, tax id AAB010203XY1 skips AA and takes B01, giving B01 plus the suffix.
std::string BackupPassword(const ProviderSettings& settings, std::string_view password, std::string_view taxId) {
    std::string result(password);
    if (result.empty()) {
        const std::string_view afterTwo = taxId.substr(morva::utf8::prefix(taxId, 2).size());
        result = std::string(morva::utf8::prefix(afterTwo, 3)) + settings.BackupPasswordSuffix;
    }
    // Comes last so that it also overrides a password given by the caller. The comparison is
    // case-sensitive, so aaa010101aaa keeps the result above.
    if (taxId == TestTaxId) result = settings.BackupTestPassword;
    return result;
}

// The first marker found decides, so the order of the checks is part of the result. A reply with
// no known marker comes back whole.
std::string ParseBackupResponse(const std::string& reply) {
    struct Rule {
        const char* marker;
        const char* message;  // a fixed message, else
        const char* tag;      // the value of this tag, else the reply itself
    };
    if (contains(reply, "<alta_empresaResult>")) return XMLTagValue("alta_empresaResult", reply);
    if (contains(reply, "alta_timbresResult")) return XMLTagValue("alta_timbresResult", reply);
    if (contains(reply, "<saldo>")) {
        if (contains(reply, "Usuario Invalido"))
            return "Timbres Disponibles (PAC de Respaldo) : (Emisor no registrado)";
        return "Timbres Disponibles (PAC de Respaldo) : " + XMLTagValue("saldo", reply);
    }
    // Status codes stand before mensaje, so a reply with both status 203 and a mensaje gives the
    // fixed 203 text. The two success rows have neither message nor tag and return the entire
    // reply.
    static constexpr Rule rules[] = {
        {"<EstatusUUID>201", nullptr, nullptr},
        {"<EstatusUUID>202", nullptr, nullptr},
        {"<EstatusUUID>203", "203.No corresponde al emisor", nullptr},
        {"<EstatusUUID>204", "204.No aplicable para cancelacion", nullptr},
        {"<EstatusUUID>205", "205.No existe", nullptr},
        {"CodEstatus=\"301\"", "301.XML mal formado", nullptr},
        {"CodEstatus=\"302\"", "302.Sello mal formado o invalido", nullptr},
        {"CodEstatus=\"303\"", "303.Sello no corresponde al emisor", nullptr},
        {"CodEstatus=\"304\"", "304.Certificado revocado o caduco", nullptr},
        {"<mensaje>", nullptr, "mensaje"},
        {"<cancela_uuidResult>", nullptr, "cancela_uuidResult"},
    };
    for (const Rule& rule : rules) {
        if (!contains(reply, rule.marker)) continue;
        if (rule.message) return rule.message;
        return rule.tag ? XMLTagValue(rule.tag, reply) : reply;
    }
    return reply;
}

// Joins base and path as they are, so the path brings its own leading slash.
std::string BackupProvider::address(Service service, std::string_view path) const {
    return (service == Service::Production ? settings_.BackupProductionURL : settings_.BackupTestURL) +
           std::string(path);
}

// Both values are percent-encoded because an ampersand in the password would otherwise split the
// query.
std::string BackupProvider::credentialsQuery(std::string_view taxId, std::string_view password) const {
    return "?rfc=" + morva::http::percentEncode(taxId) +
           "&pwd=" + morva::http::percentEncode(BackupPassword(settings_, password, taxId));
}

ProviderAnswer BackupProvider::BackupStamp(Service service, const TCFD& document, std::string_view taxId,
                                           std::string_view password) const {
    const std::string url = address(service, "/timbre/timbrar.aspx") + credentialsQuery(taxId, password);
    const ProviderReply reply = PostToProvider(settings_, url, ComprobanteToSend(document), "text/xml;charset=utf8");
    if (!reply.received) return {false, reply.text};
    return {contains(reply.text, "TimbreFiscalDigital"), reply.text};
}

ProviderAnswer BackupProvider::BackupCancel(Service service, std::string_view taxId, std::string_view uuid,
                                            std::string_view privateKeyText, std::string_view certificateText,
                                            std::string_view password) const {
    std::string request;
    try {
        request = BuildCancellationRequest(certificateText, privateKeyText, taxId, uuid);
    } catch (const std::exception& error) {  // certificate, key or signature
        return {false, std::string("Error Local: ") + error.what()};
    }
    const std::string url = address(service, "/cancela/cancelar.aspx") + credentialsQuery(taxId, password);
    const ProviderReply reply = PostToProvider(settings_, url, request, "text/xml; charset=UTF-8");
    if (!reply.received) return {false, reply.text};
    // Read from the raw reply, since ParseBackupResponse may return only a fixed text or one tag's
    // value.
    const bool cancelled = contains(reply.text, "<EstatusUUID>201") || contains(reply.text, "<EstatusUUID>202");
    return {cancelled, ParseBackupResponse(reply.text)};
}

ProviderAnswer BackupProvider::BackupBalance(Service service, std::string_view taxId, std::string_view password) const {
    const std::string rfc = XMLEncode(taxId);
    const std::string pwd = XMLEncode(BackupPassword(settings_, password, taxId));
    const std::string body = FillTemplate(
        BalanceEnvelope, {{"%namespace%", settings_.BackupNamespace}, {"%RFC%", rfc}, {"%password%", pwd}});
    const ProviderReply reply = PostToProvider(settings_, address(service, "/timbre/timbrar.asmx"), body,
                                               "text/xml;charset=utf8");
    if (!reply.received) return {false, reply.text};
    // Both tests are needed: a saldo element can come together with the invalid-user text, which
    // ParseBackupResponse reports as an unregistered issuer.
    const bool known = contains(reply.text, "<saldo>") && !contains(reply.text, "Usuario Invalido");
    return {known, ParseBackupResponse(reply.text)};
}

}  // namespace fiscora
