#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/PlainText.h"

namespace morva::text {
namespace {

TEST(IsStrANumberTest, DigitsWithAtMostOneLeadingMinus) {
    const std::pair<const char*, bool> cases[] = {
        {"123", true},   {"-5", true},   {"007", true},  {"-12", true},       {"", false},
        {"-", false},    {"5-", false},  {"1.5", false}, {" 1", false},       {"+5", false},
        {"12-3", false}, {"--5", false}, {"١٢", false},  {"12\u00A0", false},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(IsStrANumber(text), number) << text;
}

TEST(StripTagsTest, RemovesTagsAndTrims) {
    EXPECT_EQ(StripTags("\t<Precio1>12.5</Precio1>\r\n"), "12.5");
    EXPECT_EQ(StripTags("<Nombre>a>b</Nombre>"), "a>b");
    EXPECT_EQ(StripTags("<Nombre>x<y</Nombre>"), "x");
    EXPECT_EQ(StripTags("x<y"), "x");
    EXPECT_EQ(StripTags("sin etiquetas"), "sin etiquetas");
    EXPECT_EQ(StripTags("\x01<X>v</X>\x02"), "v");
    const std::string inner = std::string("a") + '\x01' + "b";  // kept inside
    EXPECT_EQ(StripTags("\x1b\x7f <X>" + inner + "</X> " + std::string(1, '\0')), inner);
}

// Blanks and control characters beyond ASCII go too; other characters stay.
TEST(StripTagsTest, TrimsUnicodeBlanksAndControls) {
    const std::pair<const char*, const char*> cases[] = {
        {"\u00A0<Nombre>Peña</Nombre>\u3000", "Peña"},  // no-break and ideographic spaces
        {"\xC2\x85<X>v</X>\u2028\u2029", "v"},          // next line (C1), line and paragraph separators
        {"\u2003<X>v</X>\u202F\u205F\u1680", "v"},      // em, narrow, math and ogham spaces
        {"<X>\u00A0café\u00A0</X>", "café"},
        {"\u200B<X>v</X>", "\u200Bv"},  // a zero-width space is a format character: kept
        {"<X>Ñ</X>", "Ñ"},
        {"<X>\xC2\x9F</X>", ""},
    };
    for (const auto& [text, stripped] : cases) EXPECT_EQ(StripTags(text), stripped) << text;
}

}  // namespace
}  // namespace morva::text
