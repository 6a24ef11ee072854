#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/Accounts.h"

namespace morva::test {

// A file of `content` and `mode` at `path`; its path.
std::filesystem::path given(const std::filesystem::path& path, const char* content, int mode);

// Writes a file at the destination; the work folder is the writer's own,
// for whatever else it needs. Answers 0 when it wrote the file.
using DestinationWrite =
    std::function<int(const std::filesystem::path& destination, const std::filesystem::path& work)>;

// Files a user may name, as the system lets an ordinary account write them:
// a read-only file and a new file in a closed folder are refused and left as
// they were; a symbolic or hard link is written through; a writable file of
// a closed folder is written where it is; a name of 255 bytes is written.
// For each, in fresh folders of `account` in the temporary folder (which
// the account must reach), `write` runs as that account and
// must answer `refusal` for a refused destination and 0 for the others; a
// written destination then holds `written` (a part of the new content) and is
// private to its owner, and no temporary file is left beside it.
void expectEachDestination(const Account& account, const DestinationWrite& write, int refusal,
                           const std::string& written);

}  // namespace morva::test
