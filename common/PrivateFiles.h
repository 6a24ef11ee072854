#pragma once

#include <filesystem>

// Files and folders only their owner may read, whatever the process umask:
// the program folder, its databases and key files.
namespace morva::privatefiles {

// Creates the folder (and its parents) when missing; the folder itself is
// left rwx for its owner only. Throws std::filesystem::filesystem_error.
void createFolder(const std::filesystem::path& folder);

// Creates an empty file when missing; the file is left rw for its owner only.
// Throws std::filesystem::filesystem_error.
void createFile(const std::filesystem::path& file);

// The same for a file about to be written in full (an export, a copy): the
// write that follows keeps its mode and reports its own failure, so this one
// only says whether it went.
bool prepareFile(const std::filesystem::path& file) noexcept;

// A folder becomes rwx, a file rw, for its owner only.
void restrict(const std::filesystem::path& path);

}  // namespace morva::privatefiles
