#pragma once

#include <filesystem>

#include "common/IniFile.h"

namespace fiscora {

// Settings of one installation of the library, read once when it loads from
// $FISCORA_SETTINGS, else $XDG_CONFIG_HOME/fiscora/fiscora.ini, else
// ~/.config/fiscora/fiscora.ini. A missing file means the defaults.
struct LibrarySettings {
    // Encoding of what crosses the boundary: arguments, returned texts, job
    // files and the process log. [General] Codificacion=UTF-8 chooses UTF-8.
    morva::IniFile::Encoding textEncoding = morva::IniFile::Encoding::Cp1252;

    static std::filesystem::path defaultPath();
    static LibrarySettings load(const std::filesystem::path& path);
};

}  // namespace fiscora
