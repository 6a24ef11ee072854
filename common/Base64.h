#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morva::base64 {

std::string encode(std::string_view bytes);
// Standard alphabet with padding; nullopt on anything else.
std::optional<std::string> decode(std::string_view text);

}  // namespace morva::base64
