#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "common/MexicanFormat.h"

namespace morva::mx {
namespace {

TEST(MexicanFormatTest, MoneyIgnoresTheMachineLocale) {
    setenv("LANG", "de_DE.UTF-8", 1);
    std::setlocale(LC_ALL, "");
    const std::pair<double, const char*> cases[] = {
        {1234.56, "$1,234.56"},         {0, "$0.00"},           {-3.76, "-$3.76"},
        {1234567.891, "$1,234,567.89"}, {999.995, "$1,000.00"}, {12.5, "$12.50"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(money(amount), text);
    EXPECT_EQ(money(1234.56789, 4), "$1,234.5679");
    EXPECT_EQ(number(-1234.5, 2), "-1,234.50");
    const std::pair<double, const char*> shortCases[] = {
        {1234.5, "$1,234.5"},
        {0, "$0"},
        {0.25, "$0.25"},
        {1000, "$1,000"},
        {-3.1, "-$3.1"},
        {2.0004, "$2"},
        {1234567.8915, "$1,234,567.892"},
        {10.05, "$10.05"},
    };
    for (const auto& [amount, text] : shortCases) EXPECT_EQ(shortMoney(amount, 3), text);
    std::setlocale(LC_ALL, "C");
}

TEST(MexicanFormatTest, DatesAndMonths) {
    EXPECT_EQ(date(2024, 3, 5), "05/03/2024");
    EXPECT_EQ(monthName(1), "Enero");
    EXPECT_EQ(monthName(9), "Septiembre");
    EXPECT_EQ(monthAbbreviation(12), "Dic");
    EXPECT_THROW(monthName(13), std::out_of_range);
}

}  // namespace
}  // namespace morva::mx
