#include "fiscal_library/frame/ProcessLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

#include "common/Cp1252.h"
#include "common/MexicanFormat.h"
#include "fiscal_library/frame/TextUtils.h"

namespace fiscora {
namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("Bitacora: " + what + ": " + std::strerror(errno));
}

// POSIX: the file descriptor of the log, opened without following links,
// owned by us and locked for the life of this object.
class LockedFile {
public:
    explicit LockedFile(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
        if (fd_ < 0) fail("no se pudo abrir " + path.string());
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) {
            ::close(fd_);
            errno = EPERM;
            fail("archivo no confiable " + path.string());
        }
        if (::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fail("no se pudo bloquear");
        }
    }
    ~LockedFile() { ::close(fd_); }  // closing releases the lock
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // The bytes from `offset` to the end.
    std::string readFrom(off_t offset) {
        std::string bytes;
        char buffer[65536];
        if (::lseek(fd_, offset, SEEK_SET) < 0) fail("lseek");
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                fail("lectura");
            }
            bytes.append(buffer, static_cast<size_t>(n));
        }
        return bytes;
    }
    struct stat status() const {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) fail("fstat");
        return st;
    }
    void truncate() {
        if (::ftruncate(fd_, 0) != 0) fail("truncado");
    }
    void append(const std::string& bytes) {
        if (::lseek(fd_, 0, SEEK_END) < 0) fail("lseek");
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                fail("escritura");
            }
            done += static_cast<size_t>(n);
        }
    }

private:
    int fd_;
};

// Lines as the text-file load counts them: ended by CR LF, CR or LF.
std::size_t countLines(const std::string& bytes) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++lines;
    }
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') ++lines;
    return lines;
}

bool endsWithBreak(const std::string& bytes) { return bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r'; }

// The log as this process left it after its last write. While the file is
// the same and nobody else has written to it since, its line count is known
// and the file need not be read again to apply the line limit; when other
// processes have only appended since (the entry this process wrote last is
// still where it was), only what they appended is read.
struct KnownLog {
    bool valid = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::size_t lines = 0;
    bool endsWithBreak = true;
    std::string lastEntry;  // ends at `size`

    bool describes(const struct stat& st) const {
        return valid && st.st_dev == device && st.st_ino == inode && st.st_size == size &&
               st.st_mtim.tv_sec == modified.tv_sec && st.st_mtim.tv_nsec == modified.tv_nsec;
    }
    bool mayHaveGrown(const struct stat& st) const {
        return valid && endsWithBreak && st.st_dev == device && st.st_ino == inode && st.st_size > size &&
               static_cast<off_t>(lastEntry.size()) <= size;
    }
    void remember(const struct stat& st, std::size_t count, bool ends, std::string entry) {
        valid = true;
        device = st.st_dev;
        inode = st.st_ino;
        size = st.st_size;
        modified = st.st_mtim;
        lines = count;
        endsWithBreak = ends;
        lastEntry = std::move(entry);
    }
};

struct LineCount {
    std::size_t lines;
    bool endsWithBreak;
};

// The lines of the log, reading as little of it as `known` allows.
LineCount countLogLines(LockedFile& file, const KnownLog& known) {
    const struct stat st = file.status();
    if (known.describes(st)) return {known.lines, known.endsWithBreak};
    if (known.mayHaveGrown(st)) {
        const off_t from = known.size - static_cast<off_t>(known.lastEntry.size());
        const std::string bytes = file.readFrom(from);
        if (bytes.compare(0, known.lastEntry.size(), known.lastEntry) == 0) {
            const std::string appended = bytes.substr(known.lastEntry.size());
            return {known.lines + countLines(appended), endsWithBreak(appended)};
        }
    }
    const std::string bytes = file.readFrom(0);
    return {countLines(bytes), endsWithBreak(bytes)};
}

std::mutex knownMutex;
KnownLog known;

std::string timestamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    char day[4];
    std::snprintf(day, sizeof day, "%02d", local.tm_mday);
    return std::string(day) + "/" + morva::mx::monthAbbreviation(local.tm_mon + 1) + " " + time;
}

// POSIX: whether the folder is ours alone (a folder, not a link, 0700 or less).
bool isPrivateFolder(const std::filesystem::path& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 0077) == 0;
}

// A fresh private folder for this process when the user's usual one is
// taken: another user cannot stop this one's jobs by creating it first.
std::mutex fallbackMutex;
std::filesystem::path fallbackFolder;

std::filesystem::path freshFolder(const std::filesystem::path& usual) {
    const std::lock_guard guard(fallbackMutex);
    if (fallbackFolder.parent_path() == usual.parent_path() && isPrivateFolder(fallbackFolder)) return fallbackFolder;
    std::string pattern = usual.string() + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) fail("no se pudo crear una carpeta en " + usual.parent_path().string());
    fallbackFolder = pattern;
    return fallbackFolder;
}

}  // namespace

std::filesystem::path ProcessLog::path() {
    const std::filesystem::path folder = std::filesystem::path(GetSpecialFolder(TemporaryFolder)) /
                                         ("fiscora-" + std::to_string(::geteuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) fail("no se pudo crear " + folder.string());
    return (isPrivateFolder(folder) ? folder : freshFolder(folder)) / FileName;
}

void ProcessLog::write(std::string_view text, morva::IniFile::Encoding encoding, std::time_t now) {
    std::string entry = timestamp(now) + "  " + std::string(text);
    // An entry with line breaks spans several lines, each ended by CR LF.
    entry = CrLfLines(entry);
    if (encoding == morva::IniFile::Encoding::Cp1252) entry = morva::cp1252::fromUtf8(entry);
    const std::size_t entryLines = countLines(entry);
    const bool entryEndsWithBreak = endsWithBreak(entry);
    LockedFile file(path());
    const std::lock_guard guard(knownMutex);
    auto [lines, ends] = countLogLines(file, known);
    if (lines > MaxLines) {
        file.truncate();
        lines = 0;
    } else if (!ends) {
        entry = "\r\n" + entry;  // ends the other writer's last line; it is counted already
    }
    known.valid = false;  // until the append has succeeded
    file.append(entry);
    known.remember(file.status(), lines + entryLines, entryEndsWithBreak, std::move(entry));
}

}  // namespace fiscora
