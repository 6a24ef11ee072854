/*
 * Cleans values and chains them with bars into the string that a seal or stamp is printed from.
 * LimpiaCampo works in two passes, first replacing and trimming, then collapsing, so that blanks
 * born from line breaks are collapsed too.
 */
#include "pos/invoicing/OriginalString.h"

namespace morva::invoicing {

std::string LimpiaCampo(std::string_view sTexto) {
    std::string text;
    text.reserve(sTexto.size());
    for (char c : sTexto) {
        // A bar inside a value would read as a separator. "A|B \r\n C" becomes "AB C".
        if (c == '|') continue;
        text += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    // Without the cast, bytes of accented UTF-8 letters could be negative and be trimmed as
    // blanks.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    std::string collapsed;
    collapsed.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) {
        const char c = text[i];
        if (c == ' ') {
            if (collapsed.empty() || collapsed.back() != ' ') collapsed += ' ';
        } else {
            collapsed += c;
        }
    }
    return collapsed;
}

void OriginalString::AgregarACadenaOriginal(std::string_view valor) {
    const std::string cleaned = LimpiaCampo(valor);
    if (cleaned.empty()) return;
    text_ += cleaned;
    text_ += '|';
}

std::string stampString11(const std::string& uuid, const std::string& fechaTimbrado, const std::string& selloCfd,
                          const std::string& rfcProvCertif, const std::string& noCertificadoSat) {
    OriginalString stamp;
    // The order here is the string's order: the provider's RFC goes before the seal, unlike in the
    // parameters.
    for (const std::string* value : {&uuid, &fechaTimbrado, &rfcProvCertif, &selloCfd, &noCertificadoSat})
        stamp.AgregarACadenaOriginal(*value);
    // The builder's text already starts with "||", so those two characters are cut before the
    // versioned start goes on: "||A|B||" becomes "||1.1|A|B||".
    return "||1.1|" + stamp.closed().substr(2);
}

}  // namespace morva::invoicing
