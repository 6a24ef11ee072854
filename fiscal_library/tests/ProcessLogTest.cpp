/*
 * Exercises the process log through real files, so each test reads back bytes, line counts and
 * permissions. The log's state is the file itself: every check goes through the path that
 * ProcessLog::path() gives, and tests overwrite that file directly to play the part of other
 * processes. Entries end in CRLF, which is why counting lines means counting CRLF pairs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "fiscal_library/frame/ProcessLog.h"
#include "fiscal_library/tests/TempFolder.h"

namespace fiscora {
namespace {

using Encoding = morva::IniFile::Encoding;

class ProcessLogTest : public test::TempFolderTest {
protected:
    // Counts CRLF pairs, stepping two bytes past each hit. Text after the last pair is not
    // counted, so "a\r\nb" gives 1 and an empty file gives 0.
    static std::size_t lines(const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++n;
        return n;
    }
};

TEST_F(ProcessLogTest, WritesTimestampedCp1252LinesInAPrivateFile) {
    std::tm moment{};
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 5;
    moment.tm_hour = 9;
    moment.tm_min = 7;
    moment.tm_sec = 3;
    // With -1, mktime works out daylight saving itself, so the logged local time is 09:07:03 in
    // whatever zone the test runs.
    moment.tm_isdst = -1;
    const std::time_t at = std::mktime(&moment);
    ProcessLog::write("contraseña revisada", Encoding::Cp1252, at);
    ProcessLog::write("dos\r\nlineas", Encoding::Utf8, at);
    const auto path = ProcessLog::path();
    EXPECT_EQ(path.parent_path().parent_path(), dir_);
    EXPECT_EQ(path.filename(), "bitacora de proceso.txt");
    // The literal is split after \xF1 because a hex escape takes every hex digit that follows, and
    // the "a" would join it. The line break inside the second entry is kept and gets no timestamp
    // of its own.
    EXPECT_EQ(read(path),
              "05/Dic 09:07:03  contrase\xF1"
              "a revisada\r\n05/Dic 09:07:03  dos\r\nlineas\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(path.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ProcessLogTest, StartsOverWhenAWriteFindsMoreThanTenThousandLines) {
    const auto path = ProcessLog::path();
    std::string full;
    for (int i = 0; i < 10000; ++i) full += "linea\r\n";
    write(path, full);
    // The limit is tested before adding: this call finds exactly 10000 lines and appends, making
    // 10001. The next one finds 10001 and starts over.
    ProcessLog::write("10001", Encoding::Cp1252);
    EXPECT_EQ(lines(read(path)), 10001u);
    ProcessLog::write("otra", Encoding::Cp1252);
    const std::string after = read(path);
    EXPECT_EQ(lines(after), 1u);
    EXPECT_NE(after.find("  otra\r\n"), std::string::npos);
}

TEST_F(ProcessLogTest, SeesWhatAnotherProcessWroteBetweenItsOwnEntries) {
    const auto path = ProcessLog::path();
    ProcessLog::write("propia", Encoding::Cp1252);
    std::string others = read(path);
    for (int i = 0; i < 9000; ++i) others += "ajena\r\n";
    others += "sin fin de linea";
    write(path, others);  // another process's lines, its last one unfinished
    ProcessLog::write("siguiente", Encoding::Cp1252);
    const std::string after = read(path);
    // 1 own line + 9000 foreign ones + the unfinished line, closed before the new entry is added,
    // + the new entry = 9003.
    EXPECT_EQ(lines(after), 9003u);
    EXPECT_NE(after.find("sin fin de linea\r\n"), std::string::npos);
}

// Whether other processes appended after this one's entry or started the log
// over, the line limit counts every line in the file.
TEST_F(ProcessLogTest, LimitCountsWhatOthersAppendedOrRewrote) {
    const auto path = ProcessLog::path();
    std::string many;
    for (int i = 0; i < 10000; ++i) many += "ajena\r\n";
    for (const bool appended : {true, false}) {
        ProcessLog::write("propia", Encoding::Cp1252);
        // Both ways leave at least 10001 lines, one more than the limit, so the next entry must
        // start the log over.
        write(path, appended ? read(path) + many : "x\r\n" + many);
        ProcessLog::write("siguiente", Encoding::Cp1252);
        const std::string after = read(path);
        EXPECT_EQ(lines(after), 1u) << (appended ? "appended" : "rewritten");
        EXPECT_NE(after.find("  siguiente\r\n"), std::string::npos);
    }
}

TEST_F(ProcessLogTest, RefusesLinksAndMovesAwayFromForeignFolders) {
    const auto path = ProcessLog::path();
    write(file("elsewhere.txt"), "");
    ASSERT_EQ(::symlink(file("elsewhere.txt").c_str(), path.c_str()), 0);
    EXPECT_THROW(ProcessLog::write("x", Encoding::Cp1252), std::runtime_error);
    EXPECT_EQ(read(file("elsewhere.txt")), "");
    std::filesystem::remove(path);

    // A folder of that name that others can write, or a link in its place,
    // sends the log to a fresh private folder, the same for every entry.
    const auto usual = path.parent_path();
    ASSERT_EQ(::chmod(usual.c_str(), 0777), 0);
    ProcessLog::write("uno", Encoding::Cp1252);
    const auto fresh = ProcessLog::path();
    EXPECT_NE(fresh.parent_path(), usual);
    EXPECT_EQ(fresh.parent_path().parent_path(), usual.parent_path());
    struct stat st {};
    ASSERT_EQ(::stat(fresh.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The folder has to go first, since symlink fails when the name is taken.
    std::filesystem::remove_all(usual);
    std::filesystem::create_directory(file("ajena"));
    ASSERT_EQ(::symlink(file("ajena").c_str(), usual.c_str()), 0);
    ProcessLog::write("dos", Encoding::Cp1252);
    EXPECT_EQ(ProcessLog::path(), fresh);
    const std::string log = read(fresh);
    EXPECT_NE(log.find("  uno\r\n"), std::string::npos);
    EXPECT_NE(log.find("  dos\r\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(file("ajena")));
}

}  // namespace
}  // namespace fiscora
