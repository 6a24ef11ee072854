#include "common/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace morva::privatefiles {
namespace {

constexpr fs::perms kOwnerFile = fs::perms::owner_read | fs::perms::owner_write;

struct Descriptor {
    explicit Descriptor(int opened) : fd(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int fd;
};

[[noreturn]] void fail(const char* what, const fs::path& path, int error = errno) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

}  // namespace

void restrict(const fs::path& path) {
    const fs::perms owner = fs::is_directory(path) ? fs::perms::owner_all : kOwnerFile;
    if ((fs::status(path).permissions() & fs::perms::mask) != owner)
        fs::permissions(path, owner, fs::perm_options::replace);
}

void createFolder(const fs::path& folder) {
    fs::create_directories(folder);
    restrict(folder);
}

void createFile(const fs::path& file) {
    // Made with its final mode: nobody else can open it in between.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST) fail("cannot create", file);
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

Replacement::Replacement(fs::path target) : target_(std::move(target)) {
    // The extension stays last: some writers choose the format by it.
    const std::string extension = target_.extension().string();
    std::string name = (target_.parent_path() / ("." + target_.stem().string() + ".XXXXXX" + extension)).string();
    fd_ = ::mkostemps(name.data(), static_cast<int>(extension.size()), O_CLOEXEC);
    if (fd_ < 0) fail("cannot create a file beside", target_);
    temporary_ = name;
}

Replacement::~Replacement() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void Replacement::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) fail("cannot write", temporary_, written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Replacement::commit() {
    // Whatever wrote it, through this descriptor or by its path, is on the disk before the name moves.
    if (::fsync(fd_) != 0) fail("cannot write", temporary_);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) fail("cannot write", temporary_);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail("cannot replace", target_);
    temporary_.clear();
}

void writeFile(const fs::path& file, std::string_view bytes) {
    Replacement replacement(file);
    replacement.write(bytes);
    replacement.commit();
}

void copyFile(const fs::path& from, const fs::path& to) {
    const Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (source.fd < 0 || ::fstat(source.fd, &status) != 0) fail("cannot read", from);
    Replacement replacement(to);
    if ((status.st_mode & S_IXUSR) != 0)
        fs::permissions(replacement.path(), fs::perms::owner_exec, fs::perm_options::add);
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t read = ::read(source.fd, buffer.data(), buffer.size());
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) fail("cannot read", from);
        if (read == 0) break;
        replacement.write({buffer.data(), static_cast<std::size_t>(read)});
    }
    replacement.commit();
}

}  // namespace morva::privatefiles
