#include "common/LazyLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/CurlHandle.h"
#include "tests/support/FreshProcess.h"

namespace {

bool mapped(const std::string& library) {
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
        EXPECT_EQ(curl_easy_setopt(handle.get(), CURLOPT_URL, "file:///nonexistent/morva"), CURLE_OK);
        EXPECT_EQ(curl_easy_perform(handle.get()), CURLE_FILE_COULDNT_READ_FILE);
        EXPECT_NE(std::string(errorText), "");
    });
}

TEST(LazyLibraryTest, AMissingLibraryOrFunctionGivesNoFunction) {
    morva::LazyLibrary missing("libmorva-missing.so.0");
    EXPECT_EQ(missing.function<int()>("anything"), nullptr);
    morva::LazyLibrary c("libc.so.6");
    EXPECT_NE(c.function<int()>("getpid"), nullptr);
    EXPECT_EQ(c.function<int()>("morva_no_such_function"), nullptr);
}

}  // namespace
