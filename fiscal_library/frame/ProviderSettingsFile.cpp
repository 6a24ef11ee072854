/*
 * Fills the provider settings from section [PAC] of an INI file that the caller has already
 * parsed, after checking the permissions of the file at the same path. When that check fails, the
 * caller gets a struct of empty strings and no exception, just as if the section had no values.
 */
#include "fiscal_library/frame/ProviderSettingsFile.h"

namespace fiscora {
namespace {

bool ownerOnly(const std::filesystem::path& path) {
    using std::filesystem::perms;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing file, a directory or a failed status call all count as not private; the error_code
    // overload keeps them from throwing.
    if (ec || !std::filesystem::is_regular_file(status)) return false;
    // One group or other bit is enough to refuse: 0600 and 0400 pass, 0640 and 0604 do not.
    return (status.permissions() & (perms::group_all | perms::others_all)) == perms::none;
}

}  // namespace

ProviderSettings readProviderSettings(const std::filesystem::path& path, const morva::IniFile& file) {
    ProviderSettings p;
    if (!ownerOnly(path)) return p;
    const auto read = [&](const char* key, std::string& value) { value = file.readString("PAC", key); };
    read("EcodexTestURL", p.EcodexTestURL);
    read("EcodexProductionURL", p.EcodexProductionURL);
    read("EcodexModelNamespace", p.EcodexModelNamespace);
    read("EcodexTestIntegratorId", p.EcodexTestIntegratorId);
    read("EcodexProductionIntegratorId", p.EcodexProductionIntegratorId);
    read("BackupTestURL", p.BackupTestURL);
    read("BackupProductionURL", p.BackupProductionURL);
    read("BackupNamespace", p.BackupNamespace);
    read("BackupTestPassword", p.BackupTestPassword);
    read("BackupPasswordSuffix", p.BackupPasswordSuffix);
    read("ReceiptFolder", p.ReceiptFolder);
    read("Proxy", p.Proxy);
    read("CAFile", p.CAFile);
    return p;
}

}  // namespace fiscora
