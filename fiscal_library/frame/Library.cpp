#include "fiscal_library/frame/Library.h"

#include <libxml/parser.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "common/Cp1252.h"
#include "common/Utf8.h"

namespace fiscora {
namespace {

// POSIX: the folder of the running executable.
std::string executableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

Library::Library(LibrarySettings settings) : settings_(settings), programFolder_(executableFolder()) {
    if (settings_.providers.ReceiptFolder.empty()) settings_.providers.ReceiptFolder = programFolder_;
    xmlInitParser();
}

std::string Library::fromCaller(const char* text) const {
    if (!text) return {};
    return settings_.textEncoding == morva::IniFile::Encoding::Cp1252 ? morva::cp1252::toUtf8(text)
                                                                      : std::string(text);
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
    std::memcpy(&capacity, buffer - sizeof capacity, sizeof capacity);
    const std::size_t limit = capacity < 0 ? 0 : static_cast<std::size_t>(capacity);
    const std::string_view all(text);
    std::string_view copied;
    std::int32_t length = 0;
    if (settings_.textEncoding == morva::IniFile::Encoding::Utf8) {
        copied = morva::utf8::prefix(all, limit);
        length = static_cast<std::int32_t>(morva::utf8::length(copied));
    } else {
        copied = all.substr(0, limit);
        length = static_cast<std::int32_t>(copied.size());
    }
    std::memcpy(buffer, copied.data(), copied.size());
    buffer[copied.size()] = '\0';
    std::memcpy(buffer - sizeof length, &length, sizeof length);
}

Library& TheLibrary() {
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
