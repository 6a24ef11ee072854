/*
 * Fills the cancellation template, signs the finished element and splices the signature in before
 * the closing tag, in one pass. Nothing is kept between calls, and errors from the certificate,
 * key or signature leave as exceptions.
 */
#include "fiscal_library/providers/CancelaSAT.h"

#include <algorithm>
#include <ctime>

#include "common/PrivateKey.h"
#include "common/X509Certificate.h"
#include "common/XmlSignature.h"
#include "fiscal_library/frame/TextUtils.h"
#include "fiscal_library/providers/ProviderHttp.h"

namespace fiscora {
namespace {

// Written in canonical form: the signature's digest covers these bytes.
constexpr const char* RequestTemplate =
    "<Cancelacion xmlns=\"http://cancelacfd.sat.gob.mx\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" Fecha=\"%fecha%\" RfcEmisor=\"%RfcEmisor%\">"
    "<Folios><UUID>%UUID%</UUID></Folios></Cancelacion>";
// Must equal the end of RequestTemplate byte for byte, since its length decides what is cut off
// before the signature goes in.
constexpr std::string_view Close = "</Cancelacion>";

std::string requestTime(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // 604800 ms is 10 min 4.8 s, and floor drops the fraction: 12:00:00.0 becomes 11:49:55.2 and
    // is written as 11:49:55.
    const std::time_t seconds = system_clock::to_time_t(floor<std::chrono::seconds>(now - milliseconds(604800)));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

}  // namespace

std::string BuildCancellationRequest(std::string_view certificateText, std::string_view privateKeyText,
                                     std::string_view taxId, std::string_view uuid,
                                     std::chrono::system_clock::time_point now) {
    // Upper-casing comes before signing because the digest covers the UUID as sent.
    std::string upperUuid(uuid);
    std::transform(upperUuid.begin(), upperUuid.end(), upperUuid.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string fecha = requestTime(now);
    const std::string rfc = XMLEncode(taxId);
    const std::string id = XMLEncode(upperUuid);
    std::string request = FillTemplate(RequestTemplate, {{"%fecha%", fecha}, {"%RfcEmisor%", rfc}, {"%UUID%", id}});
    const auto certificate = morva::crypto::X509Certificate::fromBase64(certificateText);
    const auto key = morva::crypto::PrivateKey::fromRsaBase64(privateKeyText);
    // Signs the whole element, closing tag included. Changing its text after this would break the
    // digest, so only the signature is inserted.
    const std::string signature = morva::crypto::envelopedSignature(request, certificate, key);
    request.erase(request.size() - Close.size());
    return request + signature + std::string(Close);
}

}  // namespace fiscora
