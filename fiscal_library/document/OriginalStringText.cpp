#include "fiscal_library/document/OriginalStringText.h"

#include "fiscal_library/frame/TextUtils.h"

namespace fiscora {

std::string NormalizeOriginalString(std::string text) {
    static constexpr std::pair<const char*, const char*> steps[] = {
        {"\t", " "}, {"\n", " "}, {"\r", " "}, {" |", "|"}, {"| ", "|"}, {"  ", " "}};
    for (const auto& [old, replacement] : steps) text = ReplaceRepeatedly(replacement, old, std::move(text));
    return text;
}

}  // namespace fiscora
