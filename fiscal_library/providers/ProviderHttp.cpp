/*
 * Posts a request to a provider, returning the body or the connection error as text, and fills the
 * placeholders of request templates.
 */
#include "fiscal_library/providers/ProviderHttp.h"

#include "common/HttpClient.h"
#include "fiscal_library/frame/TextUtils.h"

namespace fiscora {

ProviderReply PostToProvider(const ProviderSettings& settings, const std::string& url, std::string_view body,
                             const std::string& contentType, const std::string& soapAction) {
    morva::http::Options options;
    options.http10 = true;
    options.caFile = settings.CAFile;
    options.proxy = settings.Proxy;
    std::vector<std::string> headers;
    // The quotes are part of the header value; without an action the header is left out.
    if (!soapAction.empty()) headers.push_back("SOAPAction: \"" + soapAction + "\"");
    const morva::http::Response response = morva::http::Client(options).post(url, body, contentType, headers);
    if (!response.received) return {false, "Error de Conexion: " + response.error};
    return {true, CrLfLines(response.body)};
}

// Works in one pass without rescanning inserted values, so a value containing %RFC% stays as it
// is. Unknown names are copied through, and of two equal names the last wins. Names must start
// with % and not be empty, since a match advances by the name's length.
std::string FillTemplate(std::string_view text, const std::vector<Placeholder>& values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Placeholder* match = nullptr;
        if (text[at] == '%')
            for (const Placeholder& p : values)
                if (text.substr(at, p.name.size()) == p.name) match = &p;
        if (match) {
            out += match->value;
            at += match->name.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

}  // namespace fiscora
