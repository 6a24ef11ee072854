/*
 * Counts and cuts UTF-8 text at bytes that start a character.
 */
#include "common/Utf8.h"

namespace morva::utf8 {
namespace {
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += continues(c) ? 0 : 1;
    return n;
}

std::string_view prefix(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // For "año" and 2, it stops at byte 3, where "o" starts, keeping "ñ" whole.
        if (!continues(text[end]) && seen++ == characters) break;
    }
    return text.substr(0, end);
}

}  // namespace morva::utf8
