#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string_view>

// The one writer of the files the programs write, whatever the process umask:
// data files (the program folder, its databases, key files, backups, logs
// and exports) only their owner may read; invoice files of the shared files
// folder its group may read too; program files (templates, libraries, the
// program) everyone may read and run. A file has its mode from the moment it
// exists, never one given after something was written in it.
//
// Run by root (an update of a user's installation), a file keeps the owner of
// the file it replaces, and a new file or folder takes the owner of the
// folder it is made in, so the installation stays its owner's.
namespace morva::privatefiles {

// Who may read a file besides its owner.
enum class Readers {
    Owner,     // a data file: rw for its owner only (0600)
    Group,     // an invoice file of the shared files folder: its group reads it too (0640)
    Kept,      // a caller's own file (a job file): an existing one keeps its mode, a new one is Owner's
    Everyone,  // a program file that does not run: a template, a library, a catalogue (0644)
    Runners,   // a program (0755)
};

// Creates the folder and its missing parents (rwx for their owner only; with
// Group also r-x for the group); an existing private folder becomes rwx for
// its owner only. Throws std::filesystem::filesystem_error.
void createFolder(const std::filesystem::path& folder, Readers readers = Readers::Owner);

// Creates an empty file with the mode of `readers`; an existing data file
// keeps its content and becomes rw for its owner only, and anything else of
// that name fails. Throws std::filesystem::filesystem_error.
void createFile(const std::filesystem::path& file, Readers readers = Readers::Owner);

// The same for a data file that a library is about to create or fill (a
// database file): whether it went, as the library reports its own failure.
bool prepareFile(const std::filesystem::path& file) noexcept;

// A folder becomes rwx, a file rw, for its owner only.
void restrict(const std::filesystem::path& path);

// The new content of a file. A destination the process may not write (its
// mode, a folder's) fails at once and is left as it was. Otherwise the
// content goes under a temporary name beside the file, in the file's place
// only at commit(), so that a reader, a crash or a full disk finds the old
// file or the whole new one. Where a new file would not be the same file
// (a symbolic or hard link, a file of another owner, a folder the process
// may not write), the file itself is emptied and written, as any writer
// would. A program file is always a new file renamed over the old one: a
// running program keeps the one it has open. Without commit() the temporary
// file is removed. Throws std::filesystem::filesystem_error.
class Replacement {
public:
    explicit Replacement(std::filesystem::path target, Readers readers = Readers::Owner);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Where the new content goes: written here, or by a library given the
    // path (the file exists, empty).
    const std::filesystem::path& path() const { return written_; }
    // Appends to the new content.
    void write(std::string_view bytes);
    // Flushes the new content to the disk and puts it in place of the target.
    void commit();

private:
    void start(Readers readers);
    // A new file beside the target, to be renamed over it; with the file it
    // replaces, false when the folder or the owner does not allow one.
    bool beside(const struct stat* replaced, mode_t mode);
    void inPlace(const struct stat& file, mode_t mode);
    void discard();

    std::filesystem::path target_;
    std::filesystem::path written_;
    int fd_ = -1;
    bool temporary_ = false;
};

// `bytes` as the whole new content of `file`, through a Replacement.
void writeFile(const std::filesystem::path& file, std::string_view bytes, Readers readers = Readers::Owner);
// A copy of the program file `from` in place of `to`: a program (executable
// by its owner) runs for everyone, any other file is read by everyone.
void copyProgramFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace morva::privatefiles
