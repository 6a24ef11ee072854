#pragma once

#include <string>
#include <string_view>

// Rules on UTF-8 text typed in boxes or read from exchange files.
namespace morva::text {

// Digits with at most one leading minus sign; not empty, not a lone "-".
bool IsStrANumber(std::string_view S);

// Drops every "<...>" segment (and a trailing "<" left open), then trims
// blanks and control characters at both ends.
std::string StripTags(std::string_view texto);

}  // namespace morva::text
