/*
 * Builds the display text in layers: number() groups the digits, money() adds the currency sign
 * and shortMoney() drops needless zeros. Dates and month names stand apart and use fixed patterns
 * and tables.
 */
#include "common/MexicanFormat.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "common/Decimal.h"

namespace morva::mx {

std::string number(double value, int decimals) {
    std::string text = fixedText(value, decimals);
    const bool negative = !text.empty() && text[0] == '-';
    // The sign would count as a digit when grouping and turn "-123" into "-,123".
    if (negative) text.erase(0, 1);
    const std::size_t dot = text.find('.');
    std::string integer = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot);
    // Works from the right so that earlier positions stay valid: "1234567" takes commas at 4 and
    // then 1, giving "1,234,567". Stopping at 0 avoids a leading comma.
    for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3) integer.insert(i, ",");
    return (negative ? "-" : "") + integer + fraction;
}

std::string money(double amount, int decimals) {
    std::string text = number(amount, decimals);
    if (!text.empty() && text[0] == '-') return "-$" + text.substr(1);
    return "$" + text;
}

std::string shortMoney(double amount, int decimals) {
    std::string text = money(amount, decimals);
    // Without a decimal point the zeros belong to the whole amount, and "$100" would shrink to
    // "$1".
    if (text.find('.') == std::string::npos) return text;
    text.erase(text.find_last_not_of('0') + 1);
    // "$12.00" is "$12." by now and loses its point too.
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string date(int year, int month, int day) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", day, month, year);
    return buf;
}

namespace {
const std::array<std::string, 12> kMonths = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                             "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
const std::array<std::string, 12> kMonthAbbreviations = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                                         "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// Checks the month before it becomes an index into the twelve-entry tables.
std::size_t monthIndex(int month) {
    if (month < 1 || month > 12) throw std::out_of_range("mes fuera de rango");
    return static_cast<std::size_t>(month - 1);
}
}  // namespace

const std::string& monthName(int month) { return kMonths[monthIndex(month)]; }
const std::string& monthAbbreviation(int month) { return kMonthAbbreviations[monthIndex(month)]; }

}  // namespace morva::mx
