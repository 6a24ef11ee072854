/*
 * Checks how a scale's barcode label is split by position into product code and weight, and which
 * codes are rejected as labels. The layout comes from the settings through pluLayout or is filled
 * in by hand.
 */
#include <gtest/gtest.h>

#include "pos/core/Settings.h"
#include "pos/sales/cart/ScaleLabel.h"

namespace morva::sales {
namespace {

core::Settings pluSettings() {
    core::Settings s;
    s.PLUAct = 1;
    s.PLULong = 13;
    s.PLUIdLong = 2;
    s.PLUIdId = 20;
    s.PLUPLUPos = 3;
    s.PLUPLULong = 5;
    s.PLUPesoPos = 8;
    s.PLUPesoLong = 5;
    s.PLUPesoEnt = 2;
    return s;
}

TEST(ScaleLabelTest, PluLabelGivesCodeAndWeight) {
    const auto label = decodeLabel(pluLayout(pluSettings()), QStringLiteral("2000123012349"));
    // Positions count from 1: 20 is the prefix, 00123 the code and 01234 the weight, split after
    // two digits into 01.234. The final 9 belongs to none of them.
    ASSERT_TRUE(label);
    EXPECT_EQ(label->code, QStringLiteral("00123"));
    EXPECT_EQ(label->quantity, QStringLiteral("01.234"));
    EXPECT_DOUBLE_EQ(label->quantity.toDouble(), 1.234);
}

TEST(ScaleLabelTest, OtherCodesAreNoLabels) {
    const LabelLayout layout = pluLayout(pluSettings());
    // In turn: another prefix, one digit short, one too many, letters as prefix, and a plain short
    // code.
    for (const char* code : {"2100123012349", "200012301234", "20001230123499", "AB00123012349", "7501"})
        EXPECT_FALSE(decodeLabel(layout, QString::fromLatin1(code))) << code;
}

TEST(ScaleLabelTest, TextPrefixIsComparedAsText) {
    LabelLayout layout;
    layout.length = 12;
    layout.prefixLength = 3;
    layout.prefix = QStringLiteral("029");
    layout.codePosition = 4;
    layout.codeLength = 4;
    layout.weightPosition = 8;
    layout.weightWholeDigits = 3;
    layout.weightLength = 5;
    const auto label = decodeLabel(layout, QStringLiteral("029777700250"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->code, QStringLiteral("7777"));
    EXPECT_EQ(label->quantity, QStringLiteral("002.50"));
    // The leading zero counts, so a code that starts with 29 does not match 029.
    EXPECT_FALSE(decodeLabel(layout, QStringLiteral("290777700250")));
}

}  // namespace
}  // namespace morva::sales
