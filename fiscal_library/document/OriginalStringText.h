#pragma once

#include <string>

namespace fiscora {

// The blank rules every original string ends with: TAB, LF and CR become
// blanks, blanks next to a "|" go, and runs of blanks shrink to one.
std::string NormalizeOriginalString(std::string text);

}  // namespace fiscora
