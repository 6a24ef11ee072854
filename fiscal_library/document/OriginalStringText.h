#pragma once

#include <string>
#include <string_view>

namespace fiscora {

// The blank rules every original string ends with: TAB, LF and CR become
// blanks, blanks next to a "|" go, and runs of blanks shrink to one.
std::string NormalizeOriginalString(std::string text);

// One value of an original string as the SAT's stylesheets write it
// (normalize-space): TAB, LF and CR count as blanks, blanks at both ends go
// and runs inside shrink to one. A "|" inside the value keeps its blanks.
std::string NormalizeOriginalStringValue(std::string_view value);

}  // namespace fiscora
