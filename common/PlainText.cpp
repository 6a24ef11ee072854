#include "common/PlainText.h"

namespace morva::text {
namespace {

bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The character of the sequence at `text`'s start, or none (~0) when the
// sequence is not one of at most three bytes that spans the whole view.
char32_t whole(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.size() == 1 && byte(0) < 0x80) return byte(0);
    if (text.size() == 2 && (byte(0) & 0xE0) == 0xC0 && continues(text[1]))
        return char32_t(byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    if (text.size() == 3 && (byte(0) & 0xF0) == 0xE0 && continues(text[1]) && continues(text[2]))
        return char32_t(byte(0) & 0x0F) << 12 | char32_t(byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    return ~char32_t(0);
}

// A blank (a space, line or paragraph separator) or a control character.
bool blankOrControl(char32_t c) {
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Length in bytes of the character that starts at `at`.
std::size_t lengthAt(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && continues(text[end])) ++end;
    return end - at;
}

}  // namespace

bool IsStrANumber(std::string_view S) {
    if (S.empty() || S == "-") return false;
    for (std::size_t i = 0; i < S.size(); ++i) {
        const char c = S[i];
        if (c == '-' ? i != 0 : (c < '0' || c > '9')) return false;
    }
    return true;
}

std::string StripTags(std::string_view texto) {
    std::string rest(texto);
    for (std::size_t open = rest.find('<'); open != std::string::npos; open = rest.find('<')) {
        const std::size_t close = rest.find('>', open + 1);
        rest.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    const std::string_view view(rest);
    std::size_t first = 0;
    std::size_t end = view.size();
    while (first < end) {
        const std::size_t n = lengthAt(view, first);
        if (!blankOrControl(whole(view.substr(first, n)))) break;
        first += n;
    }
    while (end > first) {
        std::size_t start = end - 1;
        while (start > first && continues(view[start])) --start;
        if (!blankOrControl(whole(view.substr(start, end - start)))) break;
        end = start;
    }
    return rest.substr(first, end - first);
}

}  // namespace morva::text
