/*
 * Verifies that libcurl is loaded on first use and that clients report a clear error when it
 * cannot be loaded. Whether the library is present is read from the memory map of the process.
 * That state belongs to the whole process, so the tests that depend on it run their bodies through
 * inFreshProcess. LazyLibrary is also tested directly, with a library that does not exist and with
 * the C library.
 */
#include "common/LazyLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/CurlHandle.h"
#include "common/FtpClient.h"
#include "common/HttpClient.h"
#include "common/SmtpSender.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/HiddenLibrary.h"

namespace {

bool mapped(const std::string& library) {
    // On Linux this file lists the path of each mapped library, so finding the name in it shows
    // that the library is loaded.
    std::ifstream maps("/proc/self/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return text.find(library) != std::string::npos;
}

TEST(LazyLibraryTest, LibcurlIsMappedOnlyOnceAClientNeedsIt) {
    morva::test::inFreshProcess([] {
        EXPECT_FALSE(mapped("/libcurl"));
        const morva::curl::Easy handle = morva::curl::newEasy();
        ASSERT_NE(handle, nullptr);
        EXPECT_TRUE(mapped("/libcurl"));
        char errorText[CURL_ERROR_SIZE] = {};
        morva::curl::setCommonOptions(handle.get(), errorText, "");
        // A file URL needs no server, and the missing path makes the transfer fail in a known way
        // that also fills errorText.
        EXPECT_EQ(curl_easy_setopt(handle.get(), CURLOPT_URL, "file:///nonexistent/morva"), CURLE_OK);
        EXPECT_EQ(curl_easy_perform(handle.get()), CURLE_FILE_COULDNT_READ_FILE);
        EXPECT_NE(std::string(errorText), "");
    });
}

TEST(LazyLibraryTest, AMissingLibraryOrFunctionGivesNoFunction) {
    morva::LazyLibrary missing("libmorva-missing.so.0");
    EXPECT_EQ(missing.function<int()>("anything"), nullptr);
    EXPECT_EQ(missing.failure(),
              "no se pudo cargar la biblioteca libmorva-missing.so.0: cannot open shared object "
              "file: No such file or directory");
    morva::LazyLibrary c("libc.so.6");
    EXPECT_NE(c.function<int()>("getpid"), nullptr);
    EXPECT_EQ(c.function<int()>("morva_no_such_function"), nullptr);
    // failure() concerns loading the library; a function missing from a loaded one gives null
    // without a message.
    EXPECT_EQ(c.failure(), "");
}

// Without libcurl each client fails as when its peer cannot be reached, and
// its error names the library and the loader's reason.
TEST(LazyLibraryTest, WithoutLibcurlEachClientSaysWhichLibraryAndWhy) {
    morva::test::inFreshProcess([] {
        // This must come before the first use of a client, while the shared library object has not
        // yet been opened.
        morva::curl::library().openAs(morva::test::kHiddenLibrary);
        const morva::SmtpServer smtp{"127.0.0.1", 9};
        const morva::MailMessage mail{"caja@example.com", {"cliente@example.com"}, "Factura", "Morva Lorimet", {}};
        // The calls are wrapped in functions so that each runs inside the loop below, where a
        // failure is reported with the client's name.
        const std::vector<std::pair<const char*, std::function<std::string()>>> errors = {
            {"http", [] { return morva::http::Client().get("http://127.0.0.1:9/").error; }},
            {"smtp connect", [&] { return morva::SmtpSession(smtp).connect().error; }},
            {"smtp send", [&] { return morva::sendMail(smtp, mail).error; }},
            {"ftp",
             [] {
                 try {
                     morva::ftp::Client({"127.0.0.1", 9}).connect();
                 } catch (const morva::ftp::Error& error) {
                     return std::string(error.what());
                 }
                 // Reached only when connect does not throw; the text then differs from the
                 // expected reason and fails the comparison.
                 return std::string("conectado");
             }},
        };
        for (const auto& [client, error] : errors) EXPECT_EQ(error(), morva::test::kHiddenLibraryReason) << client;
        EXPECT_EQ(morva::sendMail(smtp, mail).outcome, morva::SmtpResult::Outcome::ConnectionFailed);
        // The failed attempts must not have brought in the real libcurl by another way.
        EXPECT_FALSE(mapped("/libcurl"));
    });
}

}  // namespace
