#pragma once

#include <cstddef>
#include <string_view>

// Counting characters, not bytes, in UTF-8 text.
namespace morva::utf8 {

// Number of characters: every byte that does not continue a sequence.
std::size_t length(std::string_view text);

// The first `characters` characters of the text (all of it when shorter).
std::string_view prefix(std::string_view text, std::size_t characters);

}  // namespace morva::utf8
