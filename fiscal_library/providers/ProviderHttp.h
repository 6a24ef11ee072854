#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fiscal_library/frame/Settings.h"

namespace fiscora {

inline constexpr const char* UnknownLocalError = "Error Local: Error Desconocido";

// What a post to a provider gave: the reply body as CR LF lines, or false
// with "Error de Conexion: " and the transport's text.
struct ProviderReply {
    bool received = false;
    std::string text;
};

// POST over HTTP/1.0 with a 90 s time-out, TLS verified against the
// configured CA file, through the configured proxy. `soapAction` adds the
// header line SOAPAction: "<action>" when not empty.
ProviderReply PostToProvider(const ProviderSettings& settings, const std::string& url, std::string_view body,
                             const std::string& contentType, const std::string& soapAction = {});

// A provider's Boolean answer and its one message text.
struct ProviderAnswer {
    bool ok = false;
    std::string message = UnknownLocalError;
};

// Puts the values in place of their "%Name%" placeholders in one pass, so a
// value is never searched for placeholders itself.
struct Placeholder {
    std::string_view name;  // with its % signs
    std::string_view value;
};
std::string FillTemplate(std::string_view text, const std::vector<Placeholder>& values);

}  // namespace fiscora
