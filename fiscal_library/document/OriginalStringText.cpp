/*
 * Normalises blanks in two ways: a whole string by replacements in a fixed order, or one value in
 * a single pass that treats "|" like other characters.
 */
#include "fiscal_library/document/OriginalStringText.h"

#include "fiscal_library/frame/TextUtils.h"

namespace fiscora {

std::string NormalizeOriginalString(std::string text) {
    // Control characters go first so that the later pairs catch them: "a\t|b" becomes "a |b", then
    // "a|b".
    static constexpr std::pair<const char*, const char*> steps[] = {{"\t", " "}, {"\n", " "}, {"\r", " "},
                                                                    {" |", "|"}, {"| ", "|"}, {"  ", " "}};
    for (const auto& [old, replacement] : steps) text = ReplaceRepeatedly(replacement, old, std::move(text));
    return text;
}

std::string NormalizeOriginalStringValue(std::string_view value) {
    std::string normalized;
    normalized.reserve(value.size());
    bool pendingBlank = false;
    for (const char c : value) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            // Stays false until a character has been kept, which drops leading blanks; a trailing
            // one is never written.
            pendingBlank = !normalized.empty();
            continue;
        }
        if (pendingBlank) normalized += ' ';
        pendingBlank = false;
        normalized += c;
    }
    return normalized;
}

}  // namespace fiscora
