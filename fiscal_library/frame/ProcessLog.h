#pragma once

#include <ctime>
#include <filesystem>
#include <string_view>

#include "common/IniFile.h"

namespace fiscora {

// The process log "bitacora de proceso.txt": one line per step of every job,
// "dd/Mmm hh:nn:ss  text", CR LF, emptied when a write finds more than 10000
// lines. It lives in a folder of the user's own inside the temporary folder
// (0700; when someone else holds that folder, a fresh private one made for
// this process, which `Bitacora` then names), is created 0600, is never
// opened through a link, and is locked while a process writes, so processes
// that share it do not mix entries.
class ProcessLog {
public:
    static constexpr std::size_t MaxLines = 10000;
    static constexpr const char* FileName = "bitacora de proceso.txt";

    // The full path; creates and checks the user's folder, or makes a fresh one.
    static std::filesystem::path path();
    // Appends one entry (UTF-8 text, written in `encoding`); throws when the
    // log cannot be written.
    static void write(std::string_view text, morva::IniFile::Encoding encoding, std::time_t now = std::time(nullptr));
};

}  // namespace fiscora
