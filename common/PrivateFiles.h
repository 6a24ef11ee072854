#pragma once

#include <filesystem>
#include <string_view>

// Files and folders only their owner may read, whatever the process umask:
// the program folder, its databases, key files, backups, logs and exports.
// A file is private from the moment it exists, never made private after
// something has been written in it.
namespace morva::privatefiles {

// Creates the folder (and its parents) when missing; the folder itself is
// left rwx for its owner only. Throws std::filesystem::filesystem_error.
void createFolder(const std::filesystem::path& folder);

// Creates an empty file rw for its owner only; an existing file keeps its
// content and becomes rw for its owner only. Throws
// std::filesystem::filesystem_error.
void createFile(const std::filesystem::path& file);

// The same, for a file that a library is about to create or fill (a
// database file): whether it went, as the library reports its own failure.
bool prepareFile(const std::filesystem::path& file) noexcept;

// A folder becomes rwx, a file rw, for its owner only.
void restrict(const std::filesystem::path& path);

// The new content of a file, written beside it under a temporary name with
// the same extension, rw for its owner only from the start, and renamed over
// the file by commit(): a reader finds the old file or the whole new one.
// Without commit() the temporary file is removed. Throws
// std::filesystem::filesystem_error.
class Replacement {
public:
    explicit Replacement(std::filesystem::path target);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Where the new content goes: written here, or by a library given the
    // path (the file exists, empty).
    const std::filesystem::path& path() const { return temporary_; }
    // Appends to the new content.
    void write(std::string_view bytes);
    // Flushes the new content to the disk and puts it in place of the target.
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
};

// `bytes` as the whole new content of `file`, through a Replacement.
void writeFile(const std::filesystem::path& file, std::string_view bytes);
// A private copy of `from` in place of `to`; a program stays one its owner
// may run.
void copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace morva::privatefiles
