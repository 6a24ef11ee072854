/*
 * Helpers that cut and replace text, normalise line ends, read and write text files, find folders
 * and escape or unescape XML. They are free functions without shared state, and the larger ones
 * build on the smaller: tag lookup rests on the marker searches, and loading and saving both pass
 * through the same line-end conversion. A text that is not found gives an empty result, while an
 * unreadable file, a failed write or a bad character reference throws.
 */
#include "fiscal_library/frame/TextUtils.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/PrivateFiles.h"

namespace fiscora {
namespace {

constexpr auto npos = std::string_view::npos;

// Expects a code point that is already checked: the range and surrogate tests are in
// decodeReference. The lead byte tells the length and each further byte carries six bits, so
// U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A character reference "&#...;" starting at `at`; returns its length.
std::size_t decodeReference(std::string_view text, std::size_t at, std::string& out) {
    const std::size_t end = text.find(';', at);
    if (end == npos) throw std::invalid_argument("Referencia de caracter sin terminar");
    // Skips "&#" and leaves out the semicolon: "&#x41;" gives "x41", from which the "x" is then
    // removed to leave hexadecimal 41, the letter A.
    std::string_view digits = text.substr(at + 2, end - at - 2);
    int base = 10;
    if (!digits.empty() && (digits.front() == 'x' || digits.front() == 'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    std::uint32_t code = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
    // The end pointer must be compared too, since from_chars stops quietly at the first foreign
    // character: "12a" would otherwise pass as 12. A number too large for 32 bits comes back
    // through ec.
    const bool valid = !digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size() && code != 0 &&
                       code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (!valid)
        throw std::invalid_argument("Referencia de caracter invalida: " + std::string(text.substr(at, end - at + 1)));
    appendUtf8(out, code);
    // The length counts from the ampersand through the semicolon, so the caller can step straight
    // past the reference.
    return end - at + 1;
}

}  // namespace

// A last line without an end gets one, and a text that already ends in a line break gains no extra
// line; empty input stays empty. Converting a converted text again changes nothing.
std::string CrLfLines(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16 + 2);
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == npos) {
            out.append(bytes.substr(start)).append("\r\n");
            break;
        }
        out.append(bytes.substr(start, end - start)).append("\r\n");
        // CR LF is stepped over as one line end; taken as two, it would add a blank line. "a\n\nb"
        // keeps its blank line because each LF there ends a line of its own.
        start = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
    }
    return out;
}

std::string TextAfter(std::string_view marker, std::string_view text) {
    const std::size_t at = text.find(marker);
    return at == npos ? std::string() : std::string(text.substr(at + marker.size()));
}

std::string TextBefore(std::string_view marker, std::string_view text) {
    const std::size_t at = text.find(marker);
    return at == npos ? std::string() : std::string(text.substr(0, at));
}

// The closing marker is looked for only behind the opening one, so an earlier `close` in the text
// does no harm.
std::string TextBetween(std::string_view open, std::string_view close, std::string_view text) {
    return TextBefore(close, TextAfter(open, text));
}

// The opening tag must be bare: "<a>5</a>" gives "5" for the name "a", but "<a x='1'>5</a>" gives
// "".
std::string XMLTagValue(std::string_view name, std::string_view text) {
    const std::string tag(name);
    return TextBetween("<" + tag + ">", "</" + tag + ">", text);
}

// After a replacement the search steps back by the length of `old`, because a new match can begin
// before the spot just changed. Removing "ab" from "aabb" shows it: the hit at 1 leaves "ab", the
// search restarts at 0 and the result is empty.
std::string ReplaceRepeatedly(std::string_view replacement, std::string_view old, std::string text) {
    // An empty `old` matches at every position, so it is turned away before the loops.
    if (old.empty()) return text;
    if (replacement.find(old) != npos) {
        std::string out;
        std::size_t start = 0;
        for (std::size_t at; (at = text.find(old, start)) != npos; start = at + old.size())
            out.append(text, start, at - start).append(replacement);
        return out.append(text, start);
    }
    // Replacing in one left-to-right sweep and sweeping again until nothing is
    // found gives the same text as replacing the first occurrence each time.
    for (std::size_t at = text.find(old); at != npos; at = text.find(old, at > old.size() ? at - old.size() : 0))
        text.replace(at, old.size(), replacement);
    return text;
}

// Only a missing file gives ""; one that exists but cannot be opened throws, so callers can tell
// the two apart.
std::string LoadTextFile(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("No se pudo leer " + path.string());
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return CrLfLines(bytes);
}

void SaveTextFile(const std::filesystem::path& path, std::string_view text) {
    try {
        // Callers get a message with the path in place of the file system's own error; exceptions
        // of other kinds pass through unchanged.
        morva::privatefiles::writeFile(path, CrLfLines(text));
    } catch (const std::filesystem::filesystem_error&) {
        throw std::runtime_error("No se pudo escribir " + path.string());
    }
}

std::string GetSpecialFolder(int kind) {
    std::string folder;
    const auto env = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    switch (kind) {
    case 4:
        folder = env("HOME");
        break;  // Personal
    case 5:
        folder = env("XDG_CONFIG_HOME");
        break;  // AppData
    case 16:
        folder = env("XDG_DATA_HOME");
        break;  // Local AppData
    case TemporaryFolder:
        folder = env("TMPDIR").empty() ? "/tmp" : env("TMPDIR");
        break;
    default:
        break;
    }
    // An empty folder must stay empty: with a separator added it would become "/", the root
    // directory.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Each input character is looked at once, so the ampersands written here are not escaped again.
// Text that is already escaped is escaped a second time: "&lt;" becomes "&amp;lt;".
std::string XMLEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Decoded characters go to the output and are not read again, so "&amp;lt;" becomes "&lt;" and not
// "<".
std::string XMLDecode(std::string_view text) {
    static constexpr std::pair<std::string_view, char> named[] = {
        {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        if (text.substr(i, 2) == "&#") {
            i += decodeReference(text, i, out);
            continue;
        }
        bool replaced = false;
        for (const auto& [entity, c] : named) {
            if (text.substr(i, entity.size()) == entity) {
                out += c;
                i += entity.size();
                replaced = true;
                break;
            }
        }
        // An ampersand that starts no known entity is copied as it is, and the scan goes on with
        // the next character.
        if (!replaced) out += text[i++];
    }
    return out;
}

}  // namespace fiscora
