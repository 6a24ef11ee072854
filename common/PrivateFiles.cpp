#include "common/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace morva::privatefiles {
namespace {

constexpr fs::perms kOwnerFile = fs::perms::owner_read | fs::perms::owner_write;
constexpr mode_t kModeBits = 07777;

struct Descriptor {
    explicit Descriptor(int opened) : fd(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
    int fd;
};

[[noreturn]] void fail(const char* what, const fs::path& path, int error = errno) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

mode_t newMode(Readers readers) {
    switch (readers) {
    case Readers::Group:
        return 0640;
    case Readers::Everyone:
        return 0644;
    case Readers::Runners:
        return 0755;
    case Readers::Owner:
    case Readers::Kept:
        break;
    }
    return 0600;
}

bool isProgram(Readers readers) { return readers == Readers::Everyone || readers == Readers::Runners; }

fs::path folderOf(const fs::path& entry) {
    const fs::path folder = entry.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

bool asRoot() { return ::geteuid() == 0; }

// Root gives what it makes in a folder to the folder's owner.
void takeFolderOwner(int fd, const fs::path& entry) {
    if (!asRoot()) return;
    struct stat folder {};
    struct stat made {};
    if (::stat(folderOf(entry).c_str(), &folder) != 0 || ::fstat(fd, &made) != 0) fail("cannot create", entry);
    if ((made.st_uid != folder.st_uid || made.st_gid != folder.st_gid) &&
        ::fchown(fd, folder.st_uid, folder.st_gid) != 0)
        fail("cannot create", entry);
}

// The mode asked for, whatever the umask took from it.
void setMode(int fd, mode_t mode, const fs::path& entry) {
    struct stat made {};
    if (::fstat(fd, &made) != 0 || ((made.st_mode & kModeBits) != mode && ::fchmod(fd, mode) != 0))
        fail("cannot create", entry);
}

}  // namespace

void restrict(const fs::path& path) {
    const fs::perms owner = fs::is_directory(path) ? fs::perms::owner_all : kOwnerFile;
    if ((fs::status(path).permissions() & fs::perms::mask) != owner)
        fs::permissions(path, owner, fs::perm_options::replace);
}

void createFolder(const fs::path& folder, Readers readers) {
    const mode_t mode = readers == Readers::Group ? 0750 : 0700;
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path level = folder; !level.empty() && !fs::exists(level, ec); level = level.parent_path())
        missing.push_back(level);
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        if (::mkdir(level->c_str(), mode) != 0) {
            const int error = errno;
            if (error == EEXIST && fs::is_directory(*level, ec)) continue;  // made meanwhile
            fail("cannot create", *level, error);
        }
        const Descriptor made(::open(level->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (made.fd < 0) fail("cannot create", *level);
        takeFolderOwner(made.fd, *level);
        // A folder made in a set-group-ID folder keeps that bit, which a plain mode would clear.
        struct stat status {};
        if (::fstat(made.fd, &status) != 0) fail("cannot create", *level);
        if ((status.st_mode & 0777) != mode && ::fchmod(made.fd, mode | (status.st_mode & S_ISGID)) != 0)
            fail("cannot create", *level);
    }
    if (!fs::is_directory(folder, ec)) fail("cannot create", folder, ENOTDIR);
    if (readers == Readers::Owner) restrict(folder);
}

void createFile(const fs::path& file, Readers readers) {
    // Made with its final mode: nobody else can open it in between.
    const mode_t mode = newMode(readers);
    Descriptor made(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (made.fd >= 0) {
        takeFolderOwner(made.fd, file);
        setMode(made.fd, mode, file);
        return;
    }
    const int error = errno;
    std::error_code ec;
    if (error != EEXIST || !fs::is_regular_file(file, ec)) fail("cannot create", file, error);
    if (readers == Readers::Owner) restrict(file);
}

bool prepareFile(const fs::path& file) noexcept {
    try {
        createFile(file);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Replacement::Replacement(fs::path target, Readers readers) : target_(std::move(target)) {
    try {
        start(readers);
    } catch (...) {
        discard();
        throw;
    }
}

void Replacement::start(Readers readers) {
    struct stat entry {};
    const bool exists = ::lstat(target_.c_str(), &entry) == 0;
    if (!exists && errno != ENOENT) fail("cannot write", target_);
    if (!exists || isProgram(readers)) {
        beside(nullptr, newMode(readers));
        return;
    }
    // Whether the destination may be written is the system's answer to
    // opening it: its mode, and through a link the mode of the file it names.
    Descriptor destination(::open(target_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, newMode(readers)));
    struct stat file {};
    if (destination.fd < 0 || ::fstat(destination.fd, &file) != 0) fail("cannot write", target_);
    const mode_t mode = readers == Readers::Kept ? file.st_mode & kModeBits : newMode(readers);
    if (S_ISREG(entry.st_mode) && file.st_nlink == 1 && beside(&file, mode)) return;
    fd_ = destination.release();
    inPlace(file, mode);
}

bool Replacement::beside(const struct stat* replaced, mode_t mode) {
    // A data file replaced by another owner's copy would change hands.
    if (replaced && !asRoot() && replaced->st_uid != ::geteuid()) return false;
    // A short name, so that a file whose name or path is near the system's
    // limit still has room for it; the extension stays last, as some writers
    // choose the format by it.
    const std::string extension = target_.extension().string();
    std::string name = (folderOf(target_) / (".XXXXXX" + extension)).string();
    fd_ = ::mkostemps(name.data(), static_cast<int>(extension.size()), O_CLOEXEC);
    if (fd_ < 0) {
        // A folder that takes no new name: the file itself is written.
        if (replaced && (errno == EACCES || errno == EPERM || errno == EROFS)) return false;
        fail("cannot create a file beside", target_);
    }
    written_ = name;
    temporary_ = true;
    if (!replaced) {
        takeFolderOwner(fd_, target_);
    } else if (replaced->st_uid != ::geteuid() || replaced->st_gid != ::getegid()) {
        if (::fchown(fd_, replaced->st_uid, replaced->st_gid) != 0) {
            // A group the process is not in: the copy could not keep it.
            if (asRoot()) fail("cannot create a file beside", target_);
            discard();
            return false;
        }
    }
    setMode(fd_, mode, target_);
    return true;
}

void Replacement::discard() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (std::exchange(temporary_, false)) ::unlink(written_.c_str());
}

void Replacement::inPlace(const struct stat& file, mode_t mode) {
    written_ = target_;
    // The new content is as private as asked from its first byte; another
    // owner's file keeps the mode its owner gave it.
    if ((file.st_mode & kModeBits) != mode && (file.st_uid == ::geteuid() || asRoot()) && ::fchmod(fd_, mode) != 0)
        fail("cannot write", target_);
    if (S_ISREG(file.st_mode) && ::ftruncate(fd_, 0) != 0) fail("cannot write", target_);
}

Replacement::~Replacement() { discard(); }

void Replacement::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) fail("cannot write", target_, written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Replacement::commit() {
    // Whatever wrote it, through this descriptor or by its path, is on the
    // disk before the name moves; a device keeps nothing to flush.
    if (::fsync(fd_) != 0 && errno != EINVAL) fail("cannot write", target_);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) fail("cannot write", target_);
    if (!temporary_) return;
    if (::rename(written_.c_str(), target_.c_str()) != 0) fail("cannot replace", target_);
    temporary_ = false;
}

void writeFile(const fs::path& file, std::string_view bytes, Readers readers) {
    Replacement replacement(file, readers);
    replacement.write(bytes);
    replacement.commit();
}

void copyProgramFile(const fs::path& from, const fs::path& to) {
    const Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (source.fd < 0 || ::fstat(source.fd, &status) != 0) fail("cannot read", from);
    Replacement replacement(to, (status.st_mode & S_IXUSR) != 0 ? Readers::Runners : Readers::Everyone);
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
