#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace morva {

// An INI file read and written the way Windows profile functions do it, for
// files that Windows programs write for us:
// - section and key names compare without letter case; the first section of a
//   name and the first key of a name in it count;
// - a value loses its surrounding blanks and one pair of matching quotes, and
//   is cut to 2047 characters;
// - a section counts as present only when it holds a key;
// - writing changes only the lines it must and ends new lines with CR LF, and
//   replaces the file through a temporary file beside it, so a failed write
//   leaves the old file whole.
// The file's bytes are Windows-1252 or UTF-8; names and values given to and
// taken from this class are always UTF-8.
class IniFile {
public:
    enum class Encoding { Cp1252, Utf8 };
    static constexpr std::size_t MaxValueLength = 2047;

    // Reads the file when it exists; a missing file reads as empty.
    explicit IniFile(std::filesystem::path path, Encoding encoding = Encoding::Cp1252);

    const std::filesystem::path& path() const { return path_; }

    // The value of the key, or `fallback` when the key is absent.
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    bool sectionExists(std::string_view section) const;
    std::vector<std::string> keys(std::string_view section) const;

    // Both save the file at once (created when missing). Line breaks inside a
    // value are written as CR LF, so each further line stands on its own.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void eraseSection(std::string_view section);

private:
    struct Line {
        std::string bytes;    // as in the file, without its line end
        std::string lineEnd;  // "\r\n", "\n", "\r" or "" on an unterminated last line
        enum class Kind { Other, Section, Key } kind = Kind::Other;
        std::string name;   // section or key name, UTF-8
        std::string value;  // key value as read, UTF-8
    };

    Line parse(std::string bytes, std::string lineEnd) const;
    std::string decode(std::string_view bytes) const;
    std::string encode(std::string_view utf8) const;
    // Lines [first, last) of the first section of that name; first == npos when absent.
    std::pair<std::size_t, std::size_t> sectionRange(std::string_view section) const;
    // Maps every section name, lower-cased, to the range of its first occurrence,
    // so that reading a key does not scan the file from its top.
    void indexSections();
    const Line* findKey(std::string_view section, std::string_view key) const;
    void save() const;

    std::filesystem::path path_;
    Encoding encoding_;
    std::vector<Line> lines_;
    std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> sections_;
};

}  // namespace morva
