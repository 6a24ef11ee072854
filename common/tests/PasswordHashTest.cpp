#include <gtest/gtest.h>

#include "common/PasswordHash.h"

namespace morva::password {
namespace {

// Few iterations keep the tests fast; the format carries the count.
constexpr int kFast = 1000;

TEST(PasswordHashTest, MatchesOnlyTheExactPassword) {
    const std::string stored = hash("Secreto1", kFast);
    EXPECT_TRUE(isHash(stored));
    EXPECT_EQ(stored.find("Secreto1"), std::string::npos);
    EXPECT_TRUE(verify("Secreto1", stored));
    for (const char* wrong : {"secreto1", "SECRETO1", "Secreto1 ", " Secreto1", "Secreto", ""})
        EXPECT_FALSE(verify(wrong, stored)) << wrong;
}

TEST(PasswordHashTest, SaltMakesEveryHashDifferent) {
    const std::string a = hash("igual", kFast);
    const std::string b = hash("igual", kFast);
    EXPECT_NE(a, b);
    EXPECT_TRUE(verify("igual", a));
    EXPECT_TRUE(verify("igual", b));
}

TEST(PasswordHashTest, DefaultHashCarriesItsIterations) {
    const std::string stored = hash("ñandú€");
    EXPECT_EQ(stored.rfind("pbkdf2_sha256$" + std::to_string(kDefaultIterations) + "$", 0), 0u);
    EXPECT_TRUE(verify("ñandú€", stored));
}

TEST(PasswordHashTest, OldClearValuesCompareExactly) {
    EXPECT_FALSE(isHash("Secreto1"));
    EXPECT_TRUE(verify("Secreto1", "Secreto1"));
    EXPECT_FALSE(verify("secreto1", "Secreto1"));
    // An empty password never logs in, not even against an empty stored value.
    EXPECT_FALSE(verify("", ""));
}

TEST(PasswordHashTest, MalformedHashesAreClearText) {
    for (const char* text :
         {"pbkdf2_sha256$0$AAAA$AAAA", "pbkdf2_sha256$x$AAAA$AAAA", "pbkdf2_sha256$1000$AAAA",
          "pbkdf2_sha256$1000$@@@@$AAAA", "pbkdf2_sha256$99999999999$AAAA$AAAA", "md5$1$AAAA$AAAA"}) {
        EXPECT_FALSE(isHash(text)) << text;
        EXPECT_TRUE(verify(text, text)) << text;
    }
}

}  // namespace
}  // namespace morva::password
