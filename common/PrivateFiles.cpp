#include "common/PrivateFiles.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace morva::privatefiles {

void restrict(const fs::path& path) {
    const fs::perms owner = fs::is_directory(path) ? fs::perms::owner_all
                                                   : fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(path, owner, fs::perm_options::replace);
}

void createFolder(const fs::path& folder) {
    fs::create_directories(folder);
    restrict(folder);
}

void createFile(const fs::path& file) {
    if (!fs::exists(file)) {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        if (!out) throw fs::filesystem_error("cannot create", file, std::make_error_code(std::errc::permission_denied));
    }
    restrict(file);
}

bool prepareFile(const fs::path& file) noexcept {
    try {
        createFile(file);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace morva::privatefiles
