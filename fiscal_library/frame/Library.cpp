/*
 * Keeps the process-wide state and turns the outcome of a job into a code and texts for the
 * caller. RunJob builds a JobContext over the shared result, starts it, runs the body and then
 * publishes the result in the caller's encoding. CopyOut moves such a text into a length-prefixed
 * buffer. Failures inside a job become result codes and do not leave RunJob as exceptions.
 */
#include "fiscal_library/frame/Library.h"

#include <libxml/parser.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <utility>

#include "common/Cp1252.h"

namespace fiscora {
namespace {

// POSIX: the folder of the running executable.
std::string executableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An unreadable link gives an empty folder, without the "/" that is otherwise added.
    if (ec) return {};
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The UTF-8 text without a character cut short at its end.
std::string_view wholeCharacters(std::string_view text) {
    const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    // Steps back over continuation bytes to the last lead byte, whose value tells the length of
    // its character. "año" cut to two bytes ends in C3, which needs two bytes but has one, so "a"
    // remains.
    std::size_t lead = text.size();
    while (lead > 0 && continues(text[lead - 1])) --lead;
    if (lead == 0) return text.substr(0, 0);
    const auto first = static_cast<unsigned char>(text[--lead]);
    const std::size_t needed = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return text.size() - lead >= needed ? text : text.substr(0, lead);
}

}  // namespace

Library::Library(LibrarySettings settings) : settings_(std::move(settings)), programFolder_(executableFolder()) {
    // Receipts go to the program folder unless the settings name another one.
    if (settings_.providers.ReceiptFolder.empty()) settings_.providers.ReceiptFolder = programFolder_;
    xmlInitParser();
}

std::string Library::fromCaller(const char* text) const {
    if (!text) return {};
    return settings_.textEncoding == morva::IniFile::Encoding::Cp1252 ? morva::cp1252::toUtf8(text) : std::string(text);
}

std::uint8_t Library::RunJob(const JobDescription& job, const std::string& jobPath,
                             const std::function<void(JobContext&)>& body) {
    try {
        JobContext context(result_, settings_, jobPath);
        context.Start(job);
        body(context);
    } catch (...) {
        // Errors raised through RaiseLibraryError have set the texts; any
        // other failure leaves code 7 with empty texts from the start.
    }
    try {
        publish();
    } catch (...) {
        // A failed conversion could leave new and old texts mixed, so all are emptied; the code is
        // still returned.
        published_ = {};
    }
    return result_.LastErrorCode;
}

void Library::publish() {
    const auto out = [this](const std::string& text) {
        return settings_.textEncoding == morva::IniFile::Encoding::Cp1252 ? morva::cp1252::fromUtf8(text) : text;
    };
    published_.errorText = out(result_.LastErrorText);
    published_.errorDetail = out(result_.LastErrorDetail);
    published_.originalString = out(result_.LastOriginalString);
    published_.seal = out(result_.LastSeal);
}

void Library::CopyOut(char* buffer, const char* text) const {
    if (!buffer) return;
    std::int32_t capacity = 0;
    // memcpy reads the prefix without requiring alignment. A negative capacity counts as 0, which
    // leaves just the terminator.
    std::memcpy(&capacity, buffer - sizeof capacity, sizeof capacity);
    const std::size_t limit = capacity < 0 ? 0 : static_cast<std::size_t>(capacity);
    std::string_view copied = std::string_view(text).substr(0, limit);
    // A UTF-8 character that does not fit whole is left out.
    if (settings_.textEncoding == morva::IniFile::Encoding::Utf8) copied = wholeCharacters(copied);
    std::memcpy(buffer, copied.data(), copied.size());
    // The terminator is not counted in the capacity: with capacity 5, five bytes are copied and
    // this writes buffer[5], so the buffer needs capacity + 1 bytes.
    buffer[copied.size()] = '\0';
    const auto length = static_cast<std::int32_t>(copied.size());
    // The length replaces the capacity, so a caller that reuses the buffer must store the capacity
    // again first.
    std::memcpy(buffer - sizeof length, &length, sizeof length);
}

Library& TheLibrary() {
    // A function-local static is initialised once, even with concurrent first calls; later edits
    // to the settings file have no effect on this process.
    static Library library([] {
        try {
            return LibrarySettings::load(LibrarySettings::defaultPath());
        } catch (...) {
            return LibrarySettings{};  // an unreadable settings file means the defaults
        }
    }());
    return library;
}

}  // namespace fiscora
