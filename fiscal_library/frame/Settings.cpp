/*
 * Finds the settings file through environment variables and turns it into one settings object. An
 * empty path gives the defaults without touching the disk; otherwise one parsed file serves both
 * the encoding choice and the provider section.
 */
#include "fiscal_library/frame/Settings.h"

#include <cstdlib>

#include "fiscal_library/frame/ProviderSettingsFile.h"

namespace fiscora {

std::filesystem::path LibrarySettings::defaultPath() {
    // A variable that is set but empty counts as unset, so the search moves on to the next one.
    if (const char* explicitPath = std::getenv("FISCORA_SETTINGS"); explicitPath && *explicitPath) return explicitPath;
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) config = std::filesystem::path(home) / ".config";
    else return {};
    return config / "fiscora" / "fiscora.ini";
}

LibrarySettings LibrarySettings::load(const std::filesystem::path& path) {
    LibrarySettings settings;
    if (path.empty()) return settings;
    const morva::IniFile file(path, morva::IniFile::Encoding::Utf8);
    const std::string encoding = file.readString("General", "Codificacion");
    // Other spellings, such as "Utf-8", and a missing key leave the Windows-1252 default in place.
    if (encoding == "UTF-8" || encoding == "utf-8" || encoding == "UTF8")
        settings.textEncoding = morva::IniFile::Encoding::Utf8;
    settings.providers = readProviderSettings(path, file);
    return settings;
}

}  // namespace fiscora
