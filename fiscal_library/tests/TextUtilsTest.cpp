/*
 * Pins down the edge cases of the text helpers: cutting between markers, repeated replacement, XML
 * escaping and text file access. The string tests need no set-up, while the file tests use a fresh
 * folder that is also TMPDIR.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "fiscal_library/frame/TextUtils.h"
#include "fiscal_library/tests/TempFolder.h"

namespace fiscora {
namespace {

TEST(TextUtilsTest, CutsTextBetweenMarkers) {
    EXPECT_EQ(XMLTagValue("Token", "<r><a><Token>abc</Token></a></r>"), "abc");
    // The opening tag is matched literally, so one with attributes is not found. A missing end tag
    // also gives an empty text, and entities in the value stay encoded.
    EXPECT_EQ(XMLTagValue("Token", "<Token id=\"1\">abc</Token>"), "");
    EXPECT_EQ(XMLTagValue("Token", "<Token>abc"), "");
    EXPECT_EQ(XMLTagValue("Token", "<Token>a&amp;b</Token>"), "a&amp;b");
    EXPECT_EQ(TextBetween("[", "]", "] x [y"), "");
    EXPECT_EQ(TextBetween("[", "]", "a[b]c]"), "b");
    EXPECT_EQ(TextAfter("=", "a=b=c"), "b=c");
    EXPECT_EQ(TextBefore("=", "abc"), "");
}

TEST(TextUtilsTest, ReplacesUntilNothingIsLeft) {
    // The arguments are replacement, searched text, subject. Results are searched again: removing
    // "ab" from "aabb" leaves a new "ab", which goes too.
    EXPECT_EQ(ReplaceRepeatedly(" ", "  ", "a     b"), "a b");
    EXPECT_EQ(ReplaceRepeatedly("|", " |", "a   |b"), "a|b");
    EXPECT_EQ(ReplaceRepeatedly("", "ab", "aabb"), "");
    // A replacement holding the searched text is replaced once, not forever.
    EXPECT_EQ(ReplaceRepeatedly("xx", "x", "axb"), "axxb");
}

TEST(TextUtilsTest, DecodesReferencesOnceToUtf8) {
    const std::pair<const char*, const char*> cases[] = {
        {"&#241;", "ñ"},
        {"&#x41;", "A"},
        {"&#8364;", "€"},
        {"&amp;lt;", "&lt;"},  // an escaped escape stays escaped once
        {"&#38;#65;", "&#65;"},
        {"a &quot;b&quot; &apos;c&apos; &lt;&gt;", "a \"b\" 'c' <>"},
        {"&nbsp; & x", "&nbsp; & x"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(XMLDecode(in), out) << in;
    // These are no digits, no semicolon, bad hex digits, NUL, a surrogate (0xD800) and the first
    // value past U+10FFFF.
    for (const char* bad : {"&#;", "&#12", "&#xZZ;", "&#0;", "&#55296;", "&#1114112;"})
        EXPECT_THROW(XMLDecode(bad), std::invalid_argument) << bad;
}

TEST(TextUtilsTest, EncodesOnlyAmpersandAndAngles) {
    EXPECT_EQ(XMLEncode("a<b & \"c\" 'd' >"), "a&lt;b &amp; \"c\" 'd' &gt;");
}

class TextFileTest : public test::TempFolderTest {};

TEST_F(TextFileTest, LoadAndSaveNormaliseLineEndsToCrLf) {
    // LF, CR LF and a lone CR each count as one line end, and an unfinished last line gets its
    // own. Empty text stays empty.
    write(file("in.txt"), "uno\ndos\r\ntres\rcuatro");
    EXPECT_EQ(LoadTextFile(file("in.txt")), "uno\r\ndos\r\ntres\r\ncuatro\r\n");
    SaveTextFile(file("out.txt"), "a\nb");
    EXPECT_EQ(read(file("out.txt")), "a\r\nb\r\n");
    SaveTextFile(file("empty.txt"), "");
    EXPECT_EQ(read(file("empty.txt")), "");
    EXPECT_EQ(LoadTextFile(file("missing.txt")), "");
}

TEST_F(TextFileTest, TemporaryFolderFollowsTmpdirAndEndsWithSeparator) {
    EXPECT_EQ(GetSpecialFolder(TemporaryFolder), dir_.string() + "/");
    // TearDown puts the earlier TMPDIR back, so this change ends with the test.
    unsetenv("TMPDIR");
    EXPECT_EQ(GetSpecialFolder(TemporaryFolder), "/tmp/");
    EXPECT_EQ(GetSpecialFolder(27), "");
}

}  // namespace
}  // namespace fiscora
