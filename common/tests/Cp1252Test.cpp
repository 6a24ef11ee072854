/*
 * Checks the conversion between Windows-1252 and UTF-8 in both directions, and the character-wise
 * length and prefix of UTF-8 text.
 */
#include <gtest/gtest.h>

#include "common/Cp1252.h"
#include "common/Utf8.h"

namespace morva {
namespace {

// The last row holds the five bytes that have no character in Windows-1252. They map to the
// control code of the same value, 0x81 to U+0081, so they survive the round trip.
TEST(Cp1252Test, ConvertsBothWays) {
    const std::pair<std::string, std::string> cases[] = {
        {"A\xF1o", "Año"},
        {"\x80 \x9C \xC1", "€ œ Á"},
        {"", ""},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
    };
    for (const auto& [cp, utf8] : cases) {
        EXPECT_EQ(cp1252::toUtf8(cp), utf8);
        EXPECT_EQ(cp1252::fromUtf8(utf8), cp);
    }
}

TEST(Cp1252Test, UnmappableAndInvalidBecomeQuestionMarks) {
    // The literal is split because a hex escape would otherwise take the following b as another
    // digit.
    EXPECT_EQ(cp1252::fromUtf8("a\xE4\xB8\xAD"
                               "b"),
              "a?b");  // CJK
    EXPECT_EQ(cp1252::fromUtf8("a\xC3"
                               "b"),
              "a?b");  // truncated sequence
    EXPECT_EQ(cp1252::fromUtf8("x\xFF"), "x?");
    EXPECT_EQ(cp1252::fromUtf8(std::string(5000, 'z') + "ñ").size(), 5001u);
}

TEST(Utf8Test, CountsAndCutsCharacters) {
    EXPECT_EQ(utf8::length("Año€"), 4u);
    EXPECT_EQ(utf8::prefix("Año€x", 3), "Año");
    EXPECT_EQ(utf8::prefix("ab", 10), "ab");
    EXPECT_EQ(utf8::prefix("€", 0), "");
}

}  // namespace
}  // namespace morva
