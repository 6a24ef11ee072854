/*
 * Pins down the decimal arithmetic on doubles: rounding, formatting, parsing and the test for
 * storable values. The tables choose values whose binary form lies slightly off the written
 * decimal, since that is where plain binary rounding goes wrong. Results are compared exactly with
 * EXPECT_EQ, so each must be the very double nearest to the expected decimal. Zero gets extra
 * checks, because -0.0 compares equal to 0.0 and only signbit or the text shows the difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/Decimal.h"

namespace morva {
namespace {

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

// The double for 1.005 is slightly below 1.005, so rounding the binary value would give 1.00. The
// expected 1.01 holds only when the digits of the decimal text decide. Negative halves move away
// from zero as well: -2.5 becomes -3.
TEST(DecimalTest, RoundsHalfAwayFromZeroOnDecimalText) {
    const RoundCase cases[] = {
        {2.125, 2, 2.13},   {1.005, 2, 1.01},   {0.285, 2, 0.29},          {2.12345, 4, 2.1235},
        {-2.125, 2, -2.13}, {-1.005, 2, -1.01}, {2.124, 2, 2.12},          {12.528, 2, 12.53},
        {37.584, 2, 37.58}, {0.995, 2, 1.0},    {9.995, 2, 10.0},          {999.9999, 2, 1000.0},
        {0.004, 2, 0.0},    {0.0, 2, 0.0},      {1e-20, 2, 0.0},           {123456789.125, 2, 123456789.13},
        {2.5, 0, 3.0},      {-2.5, 0, -3.0},    {1234.5678, 4, 1234.5678}, {0.1 + 0.2, 2, 0.3},
    };
    for (const auto& c : cases) EXPECT_EQ(roundTo(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
    EXPECT_EQ(r2(2.125), 2.13);
    EXPECT_EQ(r4(2.12345), 2.1235);
    EXPECT_FALSE(std::signbit(r2(-0.001)));
}

// Only an exact half goes to the even neighbour: 0.125 gives 0.12 and 50.015 gives 50.02. Anything
// beyond the half rounds up as usual, so 50.0051 gives 50.01.
TEST(DecimalTest, RoundsExactHalvesToEvenOnDecimalText) {
    const RoundCase cases[] = {
        {100.005 - 50, 2, 50.0}, {50.015, 2, 50.02}, {50.0051, 2, 50.01}, {0.125, 2, 0.12}, {-0.125, 2, -0.12},
        {0.5, 0, 0.0},           {1.5, 0, 2.0},      {9.995, 2, 10.0},    {2.126, 2, 2.13}, {2.124, 2, 2.12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

// 0.1 + 0.2 is stored as about 0.30000000000000004, yet the text must be 0.3: binary noise is
// dropped. Very large and very small values are written out in full, and negative zero loses its
// sign.
TEST(DecimalTest, PlainTextIsShortestWithoutExponent) {
    const std::pair<double, const char*> cases[] = {
        {12.50, "12.5"},     {3.0, "3"},       {-0.0, "0"},        {0.1 + 0.2, "0.3"}, {1e20, "100000000000000000000"},
        {1e-7, "0.0000001"}, {-4.25, "-4.25"}, {269.58, "269.58"}, {12.528, "12.528"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(plainText(value), text) << value;
}

TEST(DecimalTest, FixedTextKeepsDecimals) {
    EXPECT_EQ(fixedText(2.125, 2), "2.13");
    EXPECT_EQ(fixedText(3, 2), "3.00");
    EXPECT_EQ(fixedText(-0.001, 2), "0.00");
    // A half rounds away from zero here too, as in roundTo.
    EXPECT_EQ(fixedText(-1.5, 0), "-2");
    EXPECT_EQ(fixedText(0.5, 4), "0.5000");
}

TEST(DecimalTest, ParsesOnlyPointDecimals) {
    double v = 0;
    EXPECT_TRUE(parseNumber("1.25", v));
    EXPECT_EQ(v, 1.25);
    EXPECT_TRUE(parseNumber("-3", v));
    EXPECT_EQ(v, -3);
    for (const char* bad : {"", "1,25", "abc", "1.2.3", " 1", "1e5"}) EXPECT_FALSE(parseNumber(bad, v)) << bad;
}

TEST(DecimalTest, ParsesOnlyFiniteNumbers) {
    // Starting from 7 shows that a refused text does not touch the output, not even to reset it to
    // 0.
    double v = 7;
    for (const char* bad : {"nan", "NaN", "-nan", "inf", "+inf", "-inf", "infinity", "INFINITY", "1e29", "+", "+-5"})
        EXPECT_FALSE(parseNumber(bad, v)) << bad;
    EXPECT_EQ(v, 7) << "a refused text leaves the value alone";
    ASSERT_TRUE(parseNumber("-0", v));
    EXPECT_FALSE(std::signbit(v)) << "-0 reads as 0";
    ASSERT_TRUE(parseNumber("+12.5", v));
    EXPECT_EQ(v, 12.5);
}

// The smallest accepted step is 0.0001; 0.00001 is refused even where its sign would be allowed.
// The size limit is exclusive: 999999999999999.9 passes and 1e15 does not, and the same bound
// holds for negative values. NaN and the infinities fail even under Sign::Any.
TEST(DecimalTest, StorableChecksSizeSignAndPlaces) {
    struct Case {
        double value;
        Sign sign;
        bool storable;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : std::initializer_list<Case>{{50, Sign::Positive, true},
                                                     {0.0001, Sign::Positive, true},
                                                     {0.00001, Sign::Positive, false},
                                                     {0, Sign::Positive, false},
                                                     {-50, Sign::Positive, false},
                                                     {0, Sign::ZeroOrMore, true},
                                                     {-0.00001, Sign::ZeroOrMore, false},
                                                     {-1, Sign::ZeroOrMore, false},
                                                     {-1, Sign::Any, true},
                                                     {999999999999999.9, Sign::Positive, true},
                                                     {1e15, Sign::Positive, false},
                                                     {-1e15, Sign::Any, false},
                                                     {1.2345678901234568e22, Sign::Any, false},
                                                     {nan, Sign::Any, false},
                                                     {inf, Sign::Any, false},
                                                     {-inf, Sign::Any, false}})
        EXPECT_EQ(storable(c.value, c.sign), c.storable) << c.value << " sign " << int(c.sign);
}

// Calculated values can pass the limit although their operands do not: 1e7 * 1e7 is 1e14 and fits,
// while 1e7 * 1e8 is 1e15 and is refused. The sum big * 5 + big * 6 is about 1.1e15. One bad value
// fails the whole list, and an empty list passes.
TEST(DecimalTest, DerivedFiguresMeetTheLimitOfTypedOnes) {
    const double big = 99999999999999.99;  // storable on its own
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(allStorable({}));
    EXPECT_TRUE(allStorable({big, -big, 0, 1e7 * 1e7}));
    EXPECT_FALSE(allStorable({big, big * big})) << "a product of two storable values";
    EXPECT_FALSE(allStorable({1e7 * 1e8, 1}));
    EXPECT_FALSE(allStorable({big * 5 + big * 6, 1})) << "a sum of storable lines";
    EXPECT_FALSE(allStorable({1, nan}));
}

}  // namespace
}  // namespace morva
