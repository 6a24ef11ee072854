#pragma once

#include <filesystem>
#include <string>

#include "common/IniFile.h"

namespace fiscora {

// The stamping providers of one installation. Read from section [PAC] only
// when the settings file is readable by its owner alone, since it holds the
// integrator ids and the backup provider's password parts.
struct ProviderSettings {
    std::string EcodexTestURL, EcodexProductionURL, EcodexModelNamespace;
    std::string EcodexTestIntegratorId, EcodexProductionIntegratorId;
    std::string BackupTestURL, BackupProductionURL, BackupNamespace;
    std::string BackupTestPassword, BackupPasswordSuffix;
    std::string ReceiptFolder;  // cancellation receipts; empty: the program's folder
    std::string Proxy;          // empty: no proxy
    std::string CAFile;         // trusted CAs of the providers; empty: the system's store
};

// Settings of one installation of the library, read once when it loads from
// $FISCORA_SETTINGS, else $XDG_CONFIG_HOME/fiscora/fiscora.ini, else
// ~/.config/fiscora/fiscora.ini. A missing file means the defaults.
struct LibrarySettings {
    // Encoding of what crosses the boundary: arguments, returned texts, job
    // files and the process log. [General] Codificacion=UTF-8 chooses UTF-8.
    morva::IniFile::Encoding textEncoding = morva::IniFile::Encoding::Cp1252;
    ProviderSettings providers;

    static std::filesystem::path defaultPath();
    static LibrarySettings load(const std::filesystem::path& path);
};

}  // namespace fiscora
