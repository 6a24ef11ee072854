/*
 * Runs a file writer against a table of awkward destinations and checks what each leaves on disk.
 * Each case gets its own pair of temporary folders, is prepared by the test's account, handed to
 * the account under test, and written from a child process. The test then compares content, inode,
 * mode and leftover files with the state recorded before the write.
 */
#include "tests/support/Destinations.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace morva::test {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(no se lee)";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Destination {
    const char* what;
    std::function<fs::path(const fs::path& folder)> prepare;  // the destination, holding "anterior" or none
    bool refused;
    bool sameFile;          // written where it is, not replaced by a new file of its name
    const char* alsoReads;  // another name of the file written
};

const std::vector<Destination>& destinations() {
    // 251 letters plus the 4 of ".xml" make 255 bytes, the longest name common Linux file systems
    // take, so a writer cannot add a suffix to it for a temporary file. Being static, it can be
    // used by the lambdas without a capture.
    static const std::string longName = std::string(251, 'n') + ".xml";
    static const std::vector<Destination> all = {
        {"un archivo de solo lectura", [](const fs::path& f) { return given(f / "a.xml", "anterior", 0444); }, true,
         true, nullptr},
        {"un enlace simbólico",
         [](const fs::path& f) {
             // Starts readable by others, while the final check wants 0600, so the writer has to
             // tighten the mode of the linked file too.
             given(f / "real.xml", "anterior", 0644);
             fs::create_symlink("real.xml", f / "a.xml");
             return f / "a.xml";
         },
         false, true, "real.xml"},
        {"un enlace duro",
         [](const fs::path& f) {
             fs::create_hard_link(given(f / "otro.xml", "anterior", 0600), f / "a.xml");
             return f / "a.xml";
         },
         false, true, "otro.xml"},
        {"un archivo de una carpeta cerrada",
         [](const fs::path& f) {
             given(f / "a.xml", "anterior", 0600);
             fs::permissions(f, fs::perms(0555));
             return f / "a.xml";
         },
         false, true, nullptr},
        {"un archivo nuevo en una carpeta cerrada",
         [](const fs::path& f) {
             fs::permissions(f, fs::perms(0555));
             return f / "a.xml";
         },
         true, false, nullptr},
        {"un nombre de 255 caracteres", [](const fs::path& f) { return f / longName; }, false, false, nullptr},
        {"un nombre de 255 caracteres que ya existe",
         [](const fs::path& f) { return given(f / longName, "anterior", 0600); }, false, false, nullptr},
    };
    return all;
}

// A fresh empty folder, removed with what it holds.
struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "destino-XXXXXX").string();
        // mkdtemp replaces the X letters inside the string with the name it made, so the path is
        // taken from it afterwards.
        if (!::mkdtemp(pattern.data())) throw fs::filesystem_error("mkdtemp", pattern, {});
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        // A case may have closed the folder to 0555, and an ordinary user could not delete its
        // entries until it is opened again. Errors go to the code because a destructor must not
        // throw.
        fs::permissions(path, fs::perms(0700), ec);
        fs::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    fs::path path;
};

}  // namespace

fs::path given(const fs::path& path, const char* content, int mode) {
    // The content is written before the mode is set, so even a 0444 file can be filled.
    std::ofstream(path, std::ios::binary) << content;
    fs::permissions(path, fs::perms(mode));
    return path;
}

void expectEachDestination(const Account& account, const DestinationWrite& write, int refusal,
                           const std::string& written) {
    for (const Destination& d : destinations()) {
        SCOPED_TRACE(d.what);
        const Folder folder;
        const Folder work;
        const fs::path destination = d.prepare(folder.path);
        // Ownership changes only after the case is prepared, so that the files and links made
        // there are handed over as well.
        account.own(folder.path);
        account.own(work.path);
        struct stat before {};
        // stat follows links, so for the symbolic link this records the inode of real.xml.
        const bool existed = ::stat(destination.c_str(), &before) == 0;
        EXPECT_EQ(account.run([&] { return write(destination, work.path); }), d.refused ? refusal : 0);
        // Reopens a closed folder so that an ordinary user can work in it again; the checks below
        // concern the files, not the folder's mode.
        fs::permissions(folder.path, fs::perms(0700));
        const std::string content = contentOf(destination);
        if (d.refused) {
            EXPECT_EQ(content, existed ? "anterior" : "(no se lee)");
        } else {
            EXPECT_NE(content.find(written), std::string::npos) << content.substr(0, 200);
        }
        if (d.alsoReads) {
            EXPECT_EQ(contentOf(folder.path / d.alsoReads), content);
        }
        struct stat after {};
        // The destination is absent only when it was new and refused, as in the closed folder.
        ASSERT_EQ(::stat(destination.c_str(), &after) == 0, existed || !d.refused);
        if (d.sameFile) {
            // An equal inode shows the file was written in place; a temporary file renamed over it
            // would bring another one.
            EXPECT_EQ(after.st_ino, before.st_ino);
            // Only the symbolic link case may still be a link here; a hard link is an ordinary
            // file.
            EXPECT_EQ(fs::is_symlink(destination), d.alsoReads && std::string(d.alsoReads) == "real.xml");
        }
        if (d.refused) {
            EXPECT_EQ(after.st_mode & 0777, before.st_mode & 0777);
        } else {
            EXPECT_EQ(after.st_mode & 0777, 0600u) << "private when written";
        }
        // Temporary files are recognised by a leading dot, a name that no prepared file has.
        for (const auto& entry : fs::directory_iterator(folder.path))
            EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary file left";
    }
}

}  // namespace morva::test
