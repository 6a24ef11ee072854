/*
 * Holds the file in memory as a list of lines, each with its raw bytes beside what parse()
 * understood of them. Reads find a section through the index built by indexSections() and then
 * scan only its lines. Writes change the list, and save() joins the raw bytes again, so comments,
 * blank lines and untouched keys come out exactly as they went in. The index stores positions in
 * lines_, so it must be rebuilt once lines are added or removed.
 */
#include "common/IniFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "common/Cp1252.h"
#include "common/PrivateFiles.h"
#include "common/Utf8.h"

namespace morva {
namespace {

constexpr std::size_t npos = std::string::npos;

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Folds ASCII letters only and leaves the bytes of multibyte UTF-8 characters alone, so "Ñ" and
// "ñ" remain different names.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string lowered(std::string_view name) {
    std::string text(name);
    for (char& c : text) c = lower(c);
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lower(x) == lower(y); });
}

// Every line break of a value becomes CR LF.
std::string withCrLf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            // A CR with its LF is one break, so the LF is skipped: "a\r\nb" keeps one break, while
            // "a\n\nb" keeps two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

IniFile::IniFile(std::filesystem::path path, Encoding encoding) : path_(std::move(path)), encoding_(encoding) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        // A file that is there but cannot be opened must not read as empty, or the next write
        // would replace its contents.
        if (std::filesystem::exists(path_)) throw std::runtime_error("No se pudo leer " + path_.string());
        return;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        // The last line has no line end. A file that does end in a break leaves the loop with
        // start at the size and adds no empty line.
        if (end == npos) {
            lines_.push_back(parse(bytes.substr(start), ""));
            break;
        }
        const std::size_t endLength = (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1;
        lines_.push_back(parse(bytes.substr(start, end - start), bytes.substr(end, endLength)));
        start = end + endLength;
    }
    indexSections();
}

std::string IniFile::decode(std::string_view bytes) const {
    return encoding_ == Encoding::Cp1252 ? cp1252::toUtf8(bytes) : std::string(bytes);
}

std::string IniFile::encode(std::string_view utf8) const {
    return encoding_ == Encoding::Cp1252 ? cp1252::fromUtf8(utf8) : std::string(utf8);
}

// Fills in the kind, name and value but leaves the raw bytes as given. Blank lines, comments and
// lines without "=" stay Kind::Other, so lookups pass over them and save() still writes them.
IniFile::Line IniFile::parse(std::string bytes, std::string lineEnd) const {
    Line line;
    line.bytes = std::move(bytes);
    line.lineEnd = std::move(lineEnd);
    const std::string text = decode(line.bytes);
    std::string_view content = trimmed(text);
    // The mark is skipped only for recognising the line; it stays in line.bytes and is saved
    // again.
    if (content.starts_with("\xEF\xBB\xBF")) content = trimmed(content.substr(3));  // UTF-8 byte-order mark
    if (content.empty() || content.front() == ';') return line;
    if (content.front() == '[') {
        const std::size_t close = content.find(']');
        line.kind = Line::Kind::Section;
        // Text after the bracket is ignored, and a header without one takes the rest of the line.
        // In "[ Datos ]" close is 8, so 7 characters are taken and trimmed to "Datos".
        line.name = trimmed(content.substr(1, close == npos ? npos : close - 1));
        return line;
    }
    // The first sign splits the line, so "a=b=c" is key "a" with value "b=c".
    const std::size_t equals = content.find('=');
    if (equals == npos) return line;
    line.kind = Line::Kind::Key;
    line.name = trimmed(content.substr(0, equals));
    std::string_view value = trimmed(content.substr(equals + 1));
    // Blanks inside the quotes survive because trimming came first. The size test keeps a lone
    // quote from counting as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    // The limit counts characters of the file's encoding: bytes in Windows-1252.
    if (encoding_ == Encoding::Utf8) {
        value = utf8::prefix(value, MaxValueLength);
        line.value = value;
    } else {
        // Cutting while each character is one byte cannot split a UTF-8 sequence.
        line.value = cp1252::toUtf8(encode(value).substr(0, MaxValueLength));
    }
    return line;
}

// A section runs from the line after its header to the next header of whatever name. For the lines
// "[A]", "k=1", "[B]", "[a]" the ranges are A = [1, 2) and B = [3, 3); the repeated "[a]" closes B
// but gets no range, so its keys are not found.
void IniFile::indexSections() {
    sections_.clear();
    std::pair<std::size_t, std::size_t>* range = nullptr;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Line::Kind::Section) continue;
        if (range) range->second = i;
        // The end is provisional: it holds for the last section and is otherwise set at the next
        // header. Pointers to map elements survive a rehash, so range stays valid.
        const auto [at, added] = sections_.try_emplace(lowered(lines_[i].name), i + 1, lines_.size());
        range = added ? &at->second : nullptr;
    }
}

std::pair<std::size_t, std::size_t> IniFile::sectionRange(std::string_view section) const {
    const auto found = sections_.find(lowered(section));
    return found == sections_.end() ? std::pair{npos, lines_.size()} : found->second;
}

// The pointer leads into lines_ and is good only until the next write.
const IniFile::Line* IniFile::findKey(std::string_view section, std::string_view key) const {
    const auto [first, last] = sectionRange(section);
    if (first == npos) return nullptr;
    for (std::size_t i = first; i < last; ++i)
        if (lines_[i].kind == Line::Kind::Key && sameName(lines_[i].name, key)) return &lines_[i];
    return nullptr;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const Line* line = findKey(section, key);
    return line ? line->value : std::string(fallback);
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const { return findKey(section, key) != nullptr; }

bool IniFile::sectionExists(std::string_view section) const { return !keys(section).empty(); }

// Names come in file order as spelled there; a repeated key is listed each time.
std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    const auto [first, last] = sectionRange(section);
    if (first == npos) return names;
    for (std::size_t i = first; i < last; ++i)
        if (lines_[i].kind == Line::Kind::Key) names.push_back(lines_[i].name);
    return names;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string text = withCrLf(value);
    auto [first, last] = sectionRange(section);
    if (first == npos) {
        // Without a line end here, the new header would run on from the file's last line.
        if (!lines_.empty() && lines_.back().lineEnd.empty()) lines_.back().lineEnd = "\r\n";
        lines_.push_back(parse(encode("[" + std::string(section) + "]"), "\r\n"));
        // An empty range at the end of the file makes the code below append the key right after
        // the new header.
        first = last = lines_.size();
    }
    std::size_t at = npos;
    std::string name(key);
    std::size_t lastKey = first;
    for (std::size_t i = first; i < last; ++i) {
        if (lines_[i].kind != Line::Kind::Key) continue;
        // A new key goes right after the section's last key, ahead of the blank lines or comments
        // that precede the next header. With no keys yet, it goes directly under the header.
        lastKey = i + 1;
        if (at == npos && sameName(lines_[i].name, key)) {
            at = i;
            // An existing key keeps the file's spelling, whatever letter case the caller used.
            name = lines_[i].name;
        }
    }
    if (at == npos) {
        at = lastKey;
        if (at > 0 && lines_[at - 1].lineEnd.empty()) lines_[at - 1].lineEnd = "\r\n";
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{});
    }
    lines_[at] = parse(encode(name + "=" + text), "\r\n");
    save();
    // A value with line breaks stands for several lines: read it back as the file now holds it.
    *this = IniFile(path_, encoding_);
}

void IniFile::eraseSection(std::string_view section) {
    // first - 1 is the header line. Once one section is gone, the next of the same name becomes
    // the first, so the loop runs until none is left.
    for (auto [first, last] = sectionRange(section); first != npos; std::tie(first, last) = sectionRange(section)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first - 1),
                     lines_.begin() + static_cast<std::ptrdiff_t>(last));
        // The erase shifted the lines after it; the next lookup needs fresh positions.
        indexSections();
    }
    save();
}

void IniFile::save() const {
    std::string bytes;
    for (const Line& line : lines_) bytes += line.bytes + line.lineEnd;
    // The caller's file keeps its mode, owner and links; a new one is private.
    try {
        privatefiles::writeFile(path_, bytes, privatefiles::Readers::Kept);
    } catch (const std::filesystem::filesystem_error& error) {
        throw std::runtime_error("No se pudo escribir " + path_.string() + ": " + error.code().message());
    }
}

}  // namespace morva
