/*
 * Runs jobs through the library and checks what its caller can observe: the returned code, the
 * error and original-string texts, the log, the rewritten job file and the texts copied into
 * caller buffers. Each test hands RunJob a callback that stands in for the real work, so the
 * handling around a job is exercised without producing any document. The log grows from run to run
 * within a test, which is why some checks pick entries by position. Tests that alter process-wide
 * state, such as limits, signals or the environment, put it back themselves.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "common/IniFile.h"
#include "fiscal_library/frame/Library.h"
#include "fiscal_library/frame/ProcessLog.h"
#include "fiscal_library/tests/CallerBuffer.h"
#include "fiscal_library/tests/TempFolder.h"

namespace fiscora {
namespace {

using test::Buffer;

using Encoding = morva::IniFile::Encoding;

// The log's lines without their time stamps.
std::vector<std::string> logEntries(const std::string& log) {
    std::vector<std::string> entries;
    // Only lines ended by CR LF are counted. A stamp takes 15 characters and two blanks, so the
    // text starts at 17; a shorter line, such as the "[Parametros]" of a detail spread over
    // several lines, is kept whole.
    for (std::size_t start = 0, end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = log.substr(start, end - start);
        entries.push_back(line.size() > 17 && line.substr(15, 2) == "  " ? line.substr(17) : line);
    }
    return entries;
}

class LibraryTest : public test::TempFolderTest {
protected:
    std::string logText() const { return read(ProcessLog::path()); }
    // A job body that leaves the result untouched, for runs that are decided before or after the
    // body.
    const std::function<void(JobContext&)> nothing = [](JobContext&) {};
};

TEST_F(LibraryTest, MissingJobFileEndsWithCodeOneAndLogsIt) {
    Library library{LibrarySettings{}};
    EXPECT_STREQ(library.ErrorText(), "");
    const std::string path = file("none.ini").string();
    EXPECT_EQ(library.RunJob(StampJob, path, nothing), 1);
    EXPECT_STREQ(library.ErrorText(), "No se encontro el archivo");
    EXPECT_EQ(library.ErrorDetail(), path);
    const auto entries = logEntries(logText());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "---Iniciando Timbrado---Fiscora V2.1 vig. 170201");
    EXPECT_EQ(entries[1], "Abriendo archivo ini : " + path);
    EXPECT_EQ(entries[2], "ERROR FATAL : No se encontro el archivo : " + path);
    // The log path is normally written back into the job file; here that must not bring a missing
    // file into existence.
    EXPECT_FALSE(std::filesystem::exists(path));

    // The first run left entries 0 to 2, so this one starts at 3 and its opening and error lines
    // are entries 4 and 5. Its kind of job also changes the wording from "ini" to "txt".
    EXPECT_EQ(library.RunJob(TextGenerationJob, "", nothing), 1);
    EXPECT_STREQ(library.ErrorDetail(), "");
    EXPECT_EQ(logEntries(logText()).at(4), "Abriendo archivo txt : ");
    EXPECT_EQ(logEntries(logText()).at(5), "ERROR FATAL : No se encontro el archivo : ");
}

TEST_F(LibraryTest, RequiredKeyMissingGivesCodeTwoAndWritesTheLogPath) {
    const auto job = file("job.ini");
    write(job, "[Parametros]\r\nLlavePrivada=k.key\r\n");
    Library library{LibrarySettings{}};
    const auto code = library.RunJob(GenerationJob, job.string(), [](JobContext& context) {
        // This key is present, so the required read passes and only the next one ends the job with
        // code 2.
        context.ReadJobKey("Parametros", "LlavePrivada", true);
        context.ReadJobKey("Parametros", "Certificado", true);
    });
    EXPECT_EQ(code, 2);
    EXPECT_STREQ(library.ErrorText(), "En el archivo ini faltan datos obligatorios");
    // The detail begins with a line break, so the log's error line stops right after " : " and the
    // section and key follow as separate lines without stamps.
    EXPECT_STREQ(library.ErrorDetail(), "\r\n[Parametros]\r\nCertificado= ?");
    // The log path is stored in the job file even though the job failed, so a caller can find the
    // log from there.
    EXPECT_EQ(morva::IniFile(job).readString("Parametros", "Bitacora"), ProcessLog::path().string());
    const auto entries = logEntries(logText());
    ASSERT_EQ(entries.size(), 5u);  // the detail spans three lines
    EXPECT_EQ(entries[2], "ERROR FATAL : En el archivo ini faltan datos obligatorios : ");
    EXPECT_EQ(entries[3], "[Parametros]");
    EXPECT_EQ(entries[4], "Certificado= ?");
}

TEST_F(LibraryTest, LogFolderTakenBySomeoneElseStopsNoJob) {
    const auto usual = ProcessLog::path().parent_path();
    // Write access for everybody is what makes the library turn away from the usual folder. The
    // job must still run, and log somewhere else.
    ASSERT_EQ(::chmod(usual.c_str(), 0777), 0);
    Library library{LibrarySettings{}};
    EXPECT_EQ(library.RunJob(GenerationJob, file("none.ini").string(), nothing), 1);
    EXPECT_STREQ(library.ErrorText(), "No se encontro el archivo");
    const auto job = file("job.ini");
    write(job, "[Parametros]\r\n");
    library.RunJob(GenerationJob, job.string(), [](JobContext& context) { context.result().LastErrorCode = 0; });
    const std::string logPath = morva::IniFile(job).readString("Parametros", "Bitacora");
    EXPECT_NE(std::filesystem::path(logPath).parent_path(), usual);
    // Both runs went to the same replacement log: three entries for the missing file and two for
    // the job that succeeded.
    EXPECT_EQ(logEntries(read(logPath)).size(), 5u);
}

TEST_F(LibraryTest, JobFileIsRewrittenThroughALinkKeepingModeAndOwner) {
    const auto job = file("trabajo.ini");
    write(job, "[Parametros]\r\nCertificado=a.cer\r\n");
    // The mode is set explicitly so that a rewrite creating a new file with default permissions
    // would be noticed.
    ASSERT_EQ(::chmod(job.c_str(), 0640), 0);
    // Changing a file's owner needs privileges, so ownership is set and checked only when the
    // tests run as root.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(job.c_str(), 4321, 4321), 0);
    }
    ASSERT_EQ(::symlink(job.c_str(), file("enlace.ini").c_str()), 0);
    Library library{LibrarySettings{}};
    library.RunJob(GenerationJob, file("enlace.ini").string(), [](JobContext&) {});
    EXPECT_TRUE(std::filesystem::is_symlink(file("enlace.ini")));
    // The new key goes after the existing ones and the rest of the text stays byte for byte. The
    // read goes through the real file, not the link, to show that the link's target was updated.
    EXPECT_EQ(read(job), "[Parametros]\r\nCertificado=a.cer\r\nBitacora=" + ProcessLog::path().string() + "\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(job.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 4321u);
    }
    std::vector<std::string> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) leftovers.push_back(entry.path().filename());
    EXPECT_EQ(leftovers.size(), 3u);  // the job, the link and the log's folder
}

TEST_F(LibraryTest, JobFileThatCannotBeRewrittenStaysWhole) {
    const auto job = file("trabajo.ini");
    // The text is 14 + 19 + 200 + 2 = 235 bytes. Adding "Bitacora=", a path and CR LF passes 256
    // as soon as the path has more than 10 characters, so the original fits under the limit below
    // but the rewritten file does not.
    const std::string before = "[Parametros]\r\nCertificado=a.cer\r\n" + std::string(200, ';') + "\r\n";
    write(job, before);
    ProcessLog::path();  // the log's folder exists before the disk "fills"
    // A file size limit makes every write past 256 bytes fail, as a full disk would.
    struct sigaction ignore {
    }, previous{};
    // Passing the size limit raises SIGXFSZ, which by default ends the process; once ignored, the
    // write returns an error instead.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard limit
    // again.
    limited.rlim_cur = 256;
    setrlimit(RLIMIT_FSIZE, &limited);
    Library library{LibrarySettings{}};
    const auto code = library.RunJob(GenerationJob, job.string(), [](JobContext&) {});
    // The limit is lifted before anything is checked, so that test output written to a file is not
    // cut off as well.
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(read(job), before);
}

TEST_F(LibraryTest, UnexpectedFailuresGiveCodeSevenWithEmptyTexts) {
    const auto job = file("job.ini");
    write(job, "[Parametros]\r\n");
    Library library{LibrarySettings{}};
    library.RunJob(GenerationJob, job.string(), [](JobContext& context) {
        context.result().LastOriginalString = "||cadena||";
        context.result().LastErrorCode = 0;
    });
    EXPECT_STREQ(library.OriginalString(), "||cadena||");
    EXPECT_EQ(library.RunJob(CancelJob, job.string(), [](JobContext&) { throw std::runtime_error("x"); }), 7);
    EXPECT_STREQ(library.ErrorText(), "");
    EXPECT_STREQ(library.ErrorDetail(), "");
    EXPECT_STREQ(library.OriginalString(), "||cadena||");  // cancellation keeps the last texts
    // Something that is not a std::exception must be caught too. Unlike the cancellation, a
    // stamping job starts by clearing the previous original string.
    EXPECT_EQ(library.RunJob(StampJob, job.string(), [](JobContext&) { throw 42; }), 7);
    EXPECT_STREQ(library.OriginalString(), "");
    // Code 7 reaches the caller only as a number; these failures leave no fatal entry in the log.
    EXPECT_EQ(logText().find("ERROR FATAL"), std::string::npos);
}

TEST_F(LibraryTest, PublishesAndCopiesOutInTheBoundaryEncoding) {
    const auto job = file("job.ini");
    write(job, "[Parametros]\r\n");
    const auto failWithKey = [](JobContext& context) { context.RaiseLibraryError(5, "llave ñ.key"); };

    Library cp1252{LibrarySettings{}};
    EXPECT_EQ(cp1252.RunJob(GenerationJob, job.string(), failWithKey), 5);
    EXPECT_STREQ(cp1252.ErrorText(),
                 "Error al leer la Llave privada, revise su contrase\xF1"
                 "a");
    // The detail has 11 characters, one byte each in Windows-1252. Capacity 10 cuts it to "llave
    // ñ.ke", 11 holds it exactly, so the terminator is not counted, and a negative capacity gives
    // an empty text.
    Buffer ten(10), wide(64), negative(-4), exact(11);
    cp1252.CopyOut(ten.text(), cp1252.ErrorDetail());
    cp1252.CopyOut(wide.text(), cp1252.ErrorDetail());
    cp1252.CopyOut(negative.text(), cp1252.ErrorDetail());
    cp1252.CopyOut(exact.text(), cp1252.ErrorDetail());
    // A null destination has to be tolerated; there is nothing to compare, only a crash to avoid.
    cp1252.CopyOut(nullptr, cp1252.ErrorDetail());
    EXPECT_EQ(ten.length(), 10);
    EXPECT_EQ(std::string(ten.text()), "llave \xF1.ke");
    EXPECT_EQ(wide.length(), 11);
    EXPECT_EQ(std::string(wide.text()), "llave \xF1.key");
    EXPECT_EQ(negative.length(), 0);
    EXPECT_EQ(negative.text()[0], '\0');
    EXPECT_EQ(exact.length(), 11);
    // Caller text is turned into UTF-8 for internal use, and a null pointer reads as an empty
    // text.
    EXPECT_EQ(cp1252.fromCaller("a\xF1o"), "año");
    EXPECT_EQ(cp1252.fromCaller(nullptr), "");

    LibrarySettings utf8Settings;
    utf8Settings.textEncoding = Encoding::Utf8;
    Library utf8{utf8Settings};
    EXPECT_EQ(utf8.RunJob(GenerationJob, job.string(), failWithKey), 5);
    EXPECT_STREQ(utf8.ErrorText(), "Error al leer la Llave privada, revise su contraseña");
    // Capacities count bytes: a character that does not fit whole stays out.
    Buffer seven(7), eight(8);
    // "llave " takes 6 bytes and "ñ" two more. With 7 the letter would be split, so the copy stops
    // at 6; with 8 it fits whole.
    utf8.CopyOut(seven.text(), utf8.ErrorDetail());
    utf8.CopyOut(eight.text(), utf8.ErrorDetail());
    EXPECT_EQ(seven.length(), 6);
    EXPECT_EQ(std::string(seven.text()), "llave ");
    EXPECT_EQ(eight.length(), 8);
    EXPECT_EQ(std::string(eight.text()), "llave ñ");
    EXPECT_EQ(utf8.fromCaller("año"), "año");
}

TEST_F(LibraryTest, Utf8CopyOutNeverPassesTheCallersBuffer) {
    LibrarySettings settings;
    settings.textEncoding = Encoding::Utf8;
    Library utf8{settings};
    // The folder's path followed by ten two-byte letters serves as a missing file name, so the
    // error detail ends in 20 bytes where a cut may fall inside a letter.
    std::string missing = file("").string();
    for (int i = 0; i < 10; ++i) missing += "ñ";
    ASSERT_EQ(utf8.RunJob(GenerationJob, missing, [](JobContext&) {}), 1);
    ASSERT_EQ(std::string(utf8.ErrorDetail()), missing);
    for (const std::int32_t capacity : {0, 1, 2, 3, 10, 25, static_cast<std::int32_t>(missing.size())}) {
        SCOPED_TRACE(capacity);
        Buffer detail(capacity);
        utf8.CopyOut(detail.text(), utf8.ErrorDetail());
        const std::string copied = detail.text();
        EXPECT_EQ(detail.length(), static_cast<std::int32_t>(copied.size()));
        EXPECT_LE(copied.size(), static_cast<std::size_t>(capacity));
        // At most one byte of the usable room may stay unused, since the letters at the end are
        // two bytes long.
        EXPECT_GT(copied.size() + 2, static_cast<std::size_t>(std::min<std::size_t>(capacity, missing.size())));
        EXPECT_EQ(missing.substr(0, copied.size()), copied);
        // A lead byte of UTF-8 has its two top bits set, as 0xC3 in "ñ"; one at the end would mean
        // a split letter.
        EXPECT_TRUE(copied.empty() || (static_cast<unsigned char>(copied.back()) & 0xC0) != 0xC0);
    }
}

TEST_F(LibraryTest, SettingsFileChoosesUtf8) {
    write(file("fiscora.ini"), "[General]\nCodificacion=UTF-8\n");
    EXPECT_EQ(LibrarySettings::load(file("fiscora.ini")).textEncoding, Encoding::Utf8);
    // Without a settings file the boundary encoding falls back to Windows-1252.
    EXPECT_EQ(LibrarySettings::load(file("missing.ini")).textEncoding, Encoding::Cp1252);
    setenv("FISCORA_SETTINGS", file("fiscora.ini").c_str(), 1);
    EXPECT_EQ(LibrarySettings::defaultPath(), file("fiscora.ini"));
    // The variable belongs to the whole process and would otherwise redirect the settings of later
    // tests.
    unsetenv("FISCORA_SETTINGS");
}

}  // namespace
}  // namespace fiscora
