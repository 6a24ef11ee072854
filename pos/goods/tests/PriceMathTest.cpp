/*
 * Checks the conversion between prices before and with tax, comparing the exact text produced.
 * Each table row picks the direction, the IEPS rate and whether the 16 percent IVA applies.
 */
#include <gtest/gtest.h>

#include "pos/goods/PriceMath.h"

namespace morva::goods {
namespace {

struct PriceCase {
    const char* typed;
    bool toWith;  // before tax -> with tax, else the reverse
    double ieps;
    bool gravable;
    const char* shown;
};

class PriceBoxes : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceBoxes, OtherBoxShowsFourDecimalsRoundedHalfAway) {
    const PriceCase& c = GetParam();
    const PriceTaxes taxes{c.ieps, c.gravable, 16};
    const std::optional<QString> shown = c.toWith ? priceWithTaxes(QString::fromUtf8(c.typed), taxes)
                                                  : priceWithoutTaxes(QString::fromUtf8(c.typed), taxes);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->toStdString(), c.shown);
}

// The taxes multiply: 100 x 1.08 x 1.16 = 125.28, and the reverse divides by both. Without IVA and
// IEPS 37.5 stays the same. 0.00005 lies on the half and rounds up to 0.0001, blank text gives a
// plain 0, and the comma in 1,000 separates thousands.
INSTANTIATE_TEST_SUITE_P(
    Cases, PriceBoxes,
    ::testing::Values(PriceCase{"100", true, 8, true, "125.2800"}, PriceCase{"125.28", false, 8, true, "100.0000"},
                      PriceCase{"10", false, 0, true, "8.6207"}, PriceCase{"37.5", true, 0, false, "37.5000"},
                      PriceCase{"37.5", false, 0, false, "37.5000"}, PriceCase{"  ", true, 8, true, "0"},
                      PriceCase{"", false, 8, true, "0"}, PriceCase{"0.00005", true, 0, false, "0.0001"},
                      PriceCase{"1,000", true, 0, true, "1160.0000"}));

// No value, unlike the 0 for blank text, tells the caller to change nothing.
TEST(PriceBoxes, TextThatIsNoNumberLeavesTheOtherBoxAlone) {
    EXPECT_FALSE(priceWithTaxes(QStringLiteral("12a"), {}).has_value());
    EXPECT_FALSE(priceWithoutTaxes(QStringLiteral("abc"), {}).has_value());
}

}  // namespace
}  // namespace morva::goods
