/*
 * Rounds, prints, reads and range-checks doubles by way of their decimal text rather than their
 * binary value. decompose() cuts a value to 15 significant digits, roundDigits() or toFixed()
 * works on those characters, and compose() turns digits back into a double. Both public roundings
 * share roundDigits(), and fixedText() rounds before it prints because toFixed() only truncates.
 */
#include "common/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace morva {
namespace {

constexpr int kSignificant = 15;

// The 15 significant digits of |value| and the decimal exponent of the first one.
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // exactly kSignificant characters
    int exponent = 0;    // value = 0.d1d2... * 10^(exponent+1)
};

DecimalDigits decompose(double value) {
    char buf[64];
    // One digit before the point and 14 after make 15. The double nearest 1.005 lies slightly
    // below it, but prints as 1.00500000000000e+00, so the 5 is there to round on.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kSignificant - 1);
    std::string text(buf, res.ptr);
    DecimalDigits d;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    const std::size_t e = text.find('e');
    for (std::size_t i = pos; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    d.exponent = std::atoi(text.c_str() + e + 1);
    return d;
}

// The digits are read as a whole number, so the exponent drops by their count less one: "101" with
// exponent 0 becomes "101e-2", which is 1.01.
double compose(bool negative, const std::string& digits, int exponent) {
    std::string text = negative ? "-" : "";
    text += digits.empty() ? "0" : digits;
    text += "e" + std::to_string(exponent - static_cast<int>(digits.size()) + 1);
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

// Decimal text of d's digits with at most `decimals` places, no exponent.
std::string toFixed(const DecimalDigits& d, int decimals, bool keepTrailingZeros) {
    std::string intPart, fracPart;
    for (int i = 0; i < static_cast<int>(d.digits.size()); ++i) {
        const int power = d.exponent - i;  // power of ten of digit i
        if (power >= 0) intPart.push_back(d.digits[i]);
        else if (-power <= decimals) {
            while (static_cast<int>(fracPart.size()) < -power - 1) fracPart.push_back('0');
            fracPart.push_back(d.digits[i]);
        }
    }
    // Fills the whole part when the digits end before the units: "1" with exponent 3 gets three
    // zeros, 1000.
    for (int power = d.exponent - static_cast<int>(d.digits.size()); power >= 0; --power) intPart.push_back('0');
    if (intPart.empty()) intPart = "0";
    if (keepTrailingZeros) {
        while (static_cast<int>(fracPart.size()) < decimals) fracPart.push_back('0');
    } else {
        while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
    }
    // A value whose printed digits are all zero loses its sign, so "-0.00" is not written.
    const bool zero = intPart.find_first_not_of('0') == std::string::npos &&
                      fracPart.find_first_not_of('0') == std::string::npos;
    std::string out = (d.negative && !zero) ? "-" : "";
    out += intPart;
    if (!fracPart.empty()) out += "." + fracPart;
    return out;
}

// Keeps `decimals` places of the value's 15 significant digits. An exact
// half (a 5 with nothing after it) goes away from zero, or with `halfEven`
// to the even neighbour.
double roundDigits(double value, int decimals, bool halfEven) {
    // NaN and infinities pass through unchanged for the caller to test; -0.0 becomes 0.0.
    if (!std::isfinite(value) || value == 0) return value == 0 ? 0.0 : value;
    DecimalDigits d = decompose(value);
    // For 1.005 at 2 places this is 0 + 1 + 2 = 3: "100" stays and the next digit, 5, decides,
    // giving 1.01.
    const int kept = d.exponent + 1 + decimals;  // significant digits that survive
    // Nothing to drop, and from here on d.digits[kept] is a valid index.
    if (kept >= kSignificant) return compose(d.negative, d.digits, d.exponent);
    // The first digit lies beyond the deciding place, so the value is under half a unit: 0.0004 at
    // 2 places.
    if (kept < 0) return 0.0;
    std::string digits = d.digits.substr(0, kept);
    int exponent = d.exponent;
    bool up = d.digits[kept] > '5';
    if (d.digits[kept] == '5') {
        const bool exactHalf = d.digits.find_first_not_of('0', kept + 1) == std::string::npos;
        const bool lastOdd = kept > 0 && (digits[kept - 1] - '0') % 2 == 1;
        // A 5 with more digits after it is over half and goes up in both modes. When no digit is
        // kept, the neighbour below is 0, which counts as even.
        up = !halfEven || !exactHalf || lastOdd;
    }
    if (up) {
        int i = kept - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) ++digits[i];
        else {
            // The carry ran off the front: 9.995 at 2 places turns "999" into "1000" with exponent
            // 1, that is 10.00. With no digits kept, 0.005 becomes "1" in the same way, 0.01.
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    if (digits.empty()) return 0.0;
    const double out = compose(d.negative, digits, exponent);
    return out == 0 ? 0.0 : out;
}

}  // namespace

double roundTo(double value, int decimals) { return roundDigits(value, decimals, false); }

double roundHalfEven(double value, int decimals) { return roundDigits(value, decimals, true); }

std::string plainText(double value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) return "0";
    // 400 places are more than any double needs: the smallest, near 5e-324, has its 15th digit at
    // place 338.
    return toFixed(decompose(value), 400, false);
}

std::string fixedText(double value, int decimals) {
    const double rounded = roundTo(value, decimals);
    if (!std::isfinite(rounded)) return "0";
    if (rounded == 0) return toFixed(DecimalDigits{false, "0", 0}, decimals, true);
    return toFixed(decompose(rounded), decimals, true);
}

bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars does not take a "+", so it is skipped here; "+-5" is refused because the rest
    // would read as -5. `value` is untouched on every failure.
    if (*first == '+' && ++first != last && *first == '-') return false;
    double read = 0;
    // The fixed format stops at an exponent, so "1e5" leaves text unread and is refused below.
    auto res = std::from_chars(first, last, read, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(read)) return false;
    value = read == 0 ? 0.0 : read;
    return true;
}

bool storable(double value, Sign sign, int decimals) {
    if (!std::isfinite(value) || std::abs(value) >= kStoredLimit) return false;
    switch (sign) {
    case Sign::Positive:
        // At 4 places 0.00005 rounds to 0.0001 and passes, while 0.00004 rounds to 0 and fails.
        // ZeroOrMore tests the unrounded value, so -0.00001 is refused.
        return roundTo(value, decimals) > 0;
    case Sign::ZeroOrMore:
        return value >= 0;
    case Sign::Any:
        break;
    }
    return true;
}

// An empty list is storable.
bool allStorable(std::initializer_list<double> values) {
    for (const double value : values)
        if (!storable(value, Sign::Any)) return false;
    return true;
}

}  // namespace morva
