#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/IniFile.h"

namespace fiscora {

// The line text job file of GeneraCFD2: value lines "prefix:name=value",
// marker lines ("#DetalleImpreso", ...) and blocks of fixed-column rows.
// Names and markers compare without letter case; the first line counts.
// Text comes out as UTF-8; columns count characters.
class TextJobFile {
public:
    TextJobFile(const std::filesystem::path& path, morva::IniFile::Encoding encoding);

    // The trimmed value of the first line with that name; "" when there is none.
    std::string value(std::string_view name) const;
    // The number of the first line that is exactly the marker, or -1.
    int marker(std::string_view text) const;
    // The rows of a block: from the second line after its start marker up
    // to its end marker. A block without its start marker has no rows.
    std::vector<int> rows(std::string_view startMarker, std::string_view endMarker) const;
    // Columns start to start + length - 1 (1-based) of a line, trimmed, with
    // every run of blanks inside reduced to one.
    std::string field(int line, std::size_t start, std::size_t length) const;

private:
    std::vector<std::string> lines_;
    std::unordered_map<std::string, std::string> values_;  // lower-cased name -> first value
    std::unordered_map<std::string, int> markers_;         // lower-cased line -> first line number
};

}  // namespace fiscora
