#pragma once

#include <limits>

namespace morva::test {

// A figure as it reaches an entry: a number read from a file, or `typed`
// into a box (null where no box lets it in).
struct HostileNumber {
    const char* name;
    double value;
    const char* typed;
    bool holds;  // whether the columns it goes to hold it
};

// Amounts and quantities: what lies past the limit of common/Decimal.h
// (15 whole digits at four places) and the limit itself.
inline const HostileNumber kHostileAmounts[] = {
    {"1e20", 1e20, nullptr, false},
    {"20 nines", 1e20, "99999999999999999999", false},
    {"inf", std::numeric_limits<double>::infinity(), nullptr, false},
    {"nan", std::numeric_limits<double>::quiet_NaN(), nullptr, false},
    {"-1e20", -1e20, nullptr, false},
    {"the limit", 999999999999999, "999999999999999", true},
    {"the limit in cents", 99999999999999.99, "99999999999999.99", true},
    {"the limit at four places", 1e15, "999999999999999.9999", false},  // a double makes it 1e15
    {"one past the limit", 999999999999999.5, "999999999999999.5", false},
};

// Whole numbers for a whole-number column: 32 bits on the server.
inline const HostileNumber kHostileWholes[] = {
    {"1e20", 1e20, nullptr, false},
    {"20 nines", 1e20, "99999999999999999999", false},
    {"inf", std::numeric_limits<double>::infinity(), nullptr, false},
    {"nan", std::numeric_limits<double>::quiet_NaN(), nullptr, false},
    {"-1e20", -1e20, nullptr, false},
    {"the limit", 2147483647, "2147483647", true},
    {"one past the limit", 2147483648, "2147483648", false},
    {"the lowest", -2147483648.0, nullptr, true},
    {"one below the lowest", -2147483649.0, nullptr, false},
};

}  // namespace morva::test
