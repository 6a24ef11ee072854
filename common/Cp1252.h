#pragma once

#include <string>
#include <string_view>

// Windows-1252 text, the 8-bit code page of the files that Windows peers
// exchange with us. Inside the program all text is UTF-8.
namespace morva::cp1252 {

// Every byte has a meaning: the five bytes that Windows-1252 leaves undefined
// become the control characters of the same number, as Windows reads them.
std::string toUtf8(std::string_view cp1252);

// Characters outside the code page, and bytes that are not valid UTF-8,
// become "?", as Windows writes them.
std::string fromUtf8(std::string_view utf8);

}  // namespace morva::cp1252
