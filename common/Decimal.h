#pragma once

#include <initializer_list>
#include <string>

namespace morva {

// Rounds half away from zero on the value's 15-significant-digit decimal text,
// so that 1.005 rounds to 1.01 as a person reading it expects. Every stored or
// fiscal rounding goes through here.
double roundTo(double value, int decimals);

// The same on the same text, but an exact half goes to the even neighbour:
// (50.005, 2) -> 50.00, (50.015, 2) -> 50.02, (50.0051, 2) -> 50.01.
double roundHalfEven(double value, int decimals);

inline double r2(double value) { return roundTo(value, 2); }
inline double r4(double value) { return roundTo(value, 4); }

// Shortest plain decimal text of a value (15 significant digits, no exponent,
// no trailing zeros): 12.50 -> "12.5", 3.0 -> "3", -0.0 -> "0".
std::string plainText(double value);

// Fixed text with exactly `decimals` places, rounded by roundTo: (2.125, 2) -> "2.13".
std::string fixedText(double value, int decimals);

// Reads a finite number written with "." as decimal separator (a leading
// "+" allowed); false on anything else, "nan" and "inf" included. "-0" reads
// as 0.
bool parseNumber(const std::string& text, double& value);

// Amounts and quantities are stored with at most 15 whole digits: what a
// (19,4) money column holds and what a double keeps with its decimals.
constexpr double kStoredLimit = 1e15;

// The sign a service accepts for a value it stores.
enum class Sign { Any, ZeroOrMore, Positive };

// What every service checks before it stores an amount or a quantity:
// `value` is finite, has at most 15 whole digits and has `sign`; Positive
// once rounded to `decimals` places (0.00001 is not positive at 4 places).
bool storable(double value, Sign sign, int decimals = 4);

// Whether every value is storable with any sign: what a figure derived from
// typed or stored ones (a product, a sum, a stock after a move) must meet
// before it is written, whatever the figures it came from met.
bool allStorable(std::initializer_list<double> values);

}  // namespace morva
