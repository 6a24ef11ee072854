#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Small text, file and folder helpers shared by the whole library. Text is
// UTF-8; file helpers move bytes unchanged.
namespace fiscora {

// The text behind / in front of the first `marker`; "" when it is missing.
std::string TextAfter(std::string_view marker, std::string_view text);
std::string TextBefore(std::string_view marker, std::string_view text);
// Between the first `open` and the next `close` after it; "" when either is missing.
std::string TextBetween(std::string_view open, std::string_view close, std::string_view text);
// The text of <name>...</name>, matched literally and returned unescaped.
std::string XMLTagValue(std::string_view name, std::string_view text);

// Replaces the first `old` by `replacement` until no `old` is left, so that
// occurrences the replacement creates go too ("   " with "  " -> " " gives " ").
// A replacement that contains `old` would never end: it is replaced once, globally.
std::string ReplaceRepeatedly(std::string_view replacement, std::string_view old, std::string text);

// The text's lines (ended by CR LF, CR or LF) each ended by CR LF.
std::string CrLfLines(std::string_view text);

// The file's lines joined with CR LF after each; "" when the file is missing.
std::string LoadTextFile(const std::filesystem::path& path);
// Writes the text's lines with CR LF after each, replacing the file.
void SaveTextFile(const std::filesystem::path& path, std::string_view text);

// Folders by the Windows kinds the callers know, ending in the separator;
// "" for a kind this platform has no folder for. Kind 19 is the temporary
// folder: $TMPDIR, else /tmp.
std::string GetSpecialFolder(int kind);
inline constexpr int TemporaryFolder = 19;

// "&" "<" ">" escaped; quotes stay as they are.
std::string XMLEncode(std::string_view text);
// One standard pass: character references become UTF-8 and the five named
// entities their characters; anything else stays. A malformed or invalid
// character reference throws std::invalid_argument.
std::string XMLDecode(std::string_view text);

}  // namespace fiscora
