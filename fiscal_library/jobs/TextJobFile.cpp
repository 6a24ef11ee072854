/*
 * Loads a text job file into memory once, as UTF-8 lines, and answers lookups from two indexes:
 * whole lines for markers, and the text before the first equals sign for values. Line numbers are
 * zero-based positions in the line list; rows() gets them from the markers and callers hand them
 * to field().
 */
#include "fiscal_library/jobs/TextJobFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/Cp1252.h"
#include "common/Utf8.h"

namespace fiscora {
namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Without the characters of code 32 or less at either end.
std::string_view trimmed(std::string_view text) {
    // The cast matters where char is signed: bytes of accented letters would be negative, count as
    // low and be trimmed away.
    const auto low = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && low(text.front())) text.remove_prefix(1);
    while (!text.empty() && low(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

TextJobFile::TextJobFile(const std::filesystem::path& path, morva::IniFile::Encoding encoding) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("No se pudo leer " + path.string());
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (encoding == morva::IniFile::Encoding::Cp1252) bytes = morva::cp1252::toUtf8(bytes);
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        lines_.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        // CR LF counts as one break, while empty lines are kept because rows() counts lines:
        // "a\r\n\r\nb" gives "a", "" and "b".
        start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    }
    for (int n = 0; n < static_cast<int>(lines_.size()); ++n) {
        const std::string& line = lines_[static_cast<std::size_t>(n)];
        markers_.try_emplace(lowered(line), n);
        // Only the first equals sign splits, so a value may contain more of them. The name is not
        // trimmed: a blank before the sign becomes part of it.
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            values_.try_emplace(lowered(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
}

std::string TextJobFile::value(std::string_view name) const {
    const auto found = values_.find(lowered(name));
    return found == values_.end() ? std::string() : found->second;
}

int TextJobFile::marker(std::string_view text) const {
    const auto found = markers_.find(lowered(text));
    return found == markers_.end() ? -1 : found->second;
}

std::vector<int> TextJobFile::rows(std::string_view startMarker, std::string_view endMarker) const {
    std::vector<int> numbers;
    const int start = marker(startMarker);
    if (start < 0) return numbers;
    // With the start marker at 10 and the end marker at 15, the rows are 12, 13 and 14. A missing
    // end marker is -1, so the loop never runs.
    for (int n = start + 2; n < marker(endMarker); ++n) numbers.push_back(n);
    return numbers;
}

std::string TextJobFile::field(int line, std::size_t start, std::size_t length) const {
    const std::string_view text = lines_.at(static_cast<std::size_t>(line));
    // Turns the 1-based column into a byte offset by measuring the characters before it: column 11
    // skips ten characters, which may take more than ten bytes. A start of 0 would wrap around, so
    // it must be at least 1.
    const std::size_t from = morva::utf8::prefix(text, start - 1).size();
    const std::string_view cell = morva::utf8::prefix(text.substr(from), length);
    std::string out;
    for (const char c : trimmed(cell))
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

}  // namespace fiscora
