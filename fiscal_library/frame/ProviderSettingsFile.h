#pragma once

#include <filesystem>

#include "common/IniFile.h"
#include "fiscal_library/frame/Settings.h"

namespace fiscora {

// Section [PAC] of the settings file; empty settings when the file can be
// read by anyone but its owner.
ProviderSettings readProviderSettings(const std::filesystem::path& path, const morva::IniFile& file);

}  // namespace fiscora
