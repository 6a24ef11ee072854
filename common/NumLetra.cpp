/*
 * Spells an amount by writing it as twelve digits and walking them in groups of three, picking
 * words from a table for the language. Digits 1 to 6 count the millions and 7 to 12 the rest. Each
 * step looks at neighbouring digits, because teens, round tens and round hundreds have their own
 * forms. importeConLetra() wraps the words in the peso wording with the cents as a fraction.
 */
#include "common/NumLetra.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "common/Decimal.h"
#include "common/SilentAbort.h"

namespace morva {
namespace {

using WordTable = std::array<std::array<const char*, 10>, 6>;

// Rows are units, eleven to nineteen, tens, feminine hundreds, masculine hundreds and joining
// words. In the first five the column is the digit less one, and the tenth column holds a special
// form such as "VEINTI" or "CIENTO". Both languages must keep this layout, since the code picks
// words by position.
constexpr WordTable kSpanish = {{
    {"UNA ", "DOS ", "TRES ", "CUATRO ", "CINCO ", "SEIS ", "SIETE ", "OCHO ", "NUEVE ", "UN "},
    {"ONCE ", "DOCE ", "TRECE ", "CATORCE ", "QUINCE ", "DIECISEIS ", "DIECISIETE ", "DIECIOCHO ", "DIECINUEVE ", ""},
    {"DIEZ ", "VEINTE ", "TREINTA ", "CUARENTA ", "CINCUENTA ", "SESENTA ", "SETENTA ", "OCHENTA ", "NOVENTA ",
     "VEINTI"},
    {"CIEN ", "DOSCIENTAS ", "TRESCIENTAS ", "CUATROCIENTAS ", "QUINIENTAS ", "SEISCIENTAS ", "SETECIENTAS ",
     "OCHOCIENTAS ", "NOVECIENTAS ", "CIENTO "},
    {"CIEN ", "DOSCIENTOS ", "TRESCIENTOS ", "CUATROCIENTOS ", "QUINIENTOS ", "SEISCIENTOS ", "SETECIENTOS ",
     "OCHOCIENTOS ", "NOVECIENTOS ", "CIENTO "},
    {"MIL ", "MILLON ", "MILLONES ", "CERO ", "Y ", "UN ", "DOS ", " ", "", ""},
}};

constexpr WordTable kCatalan = {{
    {"UNA ", "DUES ", "TRES ", "QUATRE ", "CINC ", "SIS ", "SET ", "VUIT ", "NOU ", "UN "},
    {"ONZE ", "DOTZE ", "TRETZE ", "CATORZE ", "QUINZE ", "SETZE ", "DISSET ", "DIVUIT ", "DINOU ", ""},
    {"DEU ", "VINT ", "TRENTA ", "QUARANTA ", "CINQUANTA ", "SEIXANTA ", "SETANTA ", "VUITANTA ", "NORANTA ",
     "VINT-I-"},
    {"CENT ", "DOS-CENTES ", "TRES-CENTES ", "QUATRE-CENTES ", "CINC-CENTES ", "SIS-CENTES ", "SET-CENTES ",
     "VUIT-CENTES ", "NOU-CENTES ", "CENT "},
    {"CENT ", "DOS-CENTS ", "TRES-CENTS ", "QUATRE-CENTS ", "CINC-CENTS ", "SIS-CENTS ", "SET-CENTS ", "VUIT-CENTS ",
     "NOU-CENTS ", "CENT "},
    {"MIL ", "MILIO ", "MILIONS ", "ZERO ", "-", "UN ", "DOS ", "AMB ", "", ""},
}};

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string NumLetra(double amount, int idioma, int modo) {
    const double value = r4(amount);
    if (value < 0 || value > 999999999999.99 || idioma < 1 || idioma > 2 || modo < 1 || modo > 2)
        throw SilentAbort("ERROR EN ARGUMENTOS");

    // A copy, because modo 1 overwrites the feminine units and hundreds with masculine ones.
    WordTable words = idioma == 1 ? kSpanish : kCatalan;
    if (modo == 1) {
        words[0][0] = words[5][5];
        words[0][1] = words[5][6];
        words[3] = words[4];
    }

    const double whole = std::trunc(value);
    const long long cents = std::llround((value - whole) * 100);
    char digits[16];
    // Zero padding fixes each digit's place: 1234 becomes "000000001234". The upper limit above
    // keeps the number within twelve digits.
    std::snprintf(digits, sizeof digits, "%012lld", static_cast<long long>(whole));
    const std::string d(digits);
    auto digit = [&](int position) { return d[position - 1] - '0'; };  // positions 1..12

    std::string text;
    bool started = false;
    for (int pos = 1; pos <= 12; ++pos) {
        const int n = digit(pos);
        started = started || n != 0;
        // Leading zeros are skipped, but zeros after the first digit still reach the steps that
        // name the group.
        if (!started) continue;
        switch ((pos - 1) % 3) {
        case 0: {  // hundreds
            if (n == 0) break;
            // Millions are counted in the masculine in either modo.
            const auto& row = pos <= 6 ? words[4] : words[3];
            // d counts from 0 and pos from 1, so this reads the two digits after the hundreds: 100
            // gives "CIEN", 105 "CIENTO CINCO".
            if (n == 1) text += d.substr(pos, 2) == "00" ? row[0] : row[9];
            else text += row[n - 1];
            break;
        }
        case 1: {  // tens
            const int units = digit(pos + 1);
            if (n == 0) break;
            // 20 gives "VEINTE", 15 "QUINCE", 22 "VEINTI" plus "DOS", and 35 "TREINTA Y " plus
            // "CINCO". The units step skips its word after a ten of 1, already spoken here.
            if (units == 0) text += words[2][n - 1];
            else if (n == 1) text += words[1][units - 1];
            else if (n == 2) text += words[2][9];
            else text += std::string(words[2][n - 1]) + words[5][4];
            break;
        }
        case 2: {  // units, then the group's name
            const int tens = digit(pos - 1);
            const std::string group = d.substr(pos - 3, 3);
            // 1000 reads "MIL", without a "one" before it.
            const bool loneThousand = group == "001" && (pos == 3 || pos == 9);
            if (n != 0 && tens != 1 && !loneThousand) text += (n == 1 && pos <= 6) ? words[0][9] : words[0][n - 1];
            if ((pos == 3 || pos == 9) && group != "000") text += words[5][0];
            // Singular for exactly one million. 1,000,000,000 has the leading digits "001000" and
            // reads "MIL MILLONES".
            if (pos == 6) text += d.substr(0, 6) == "000001" ? words[5][1] : words[5][2];
            break;
        }
        }
    }
    // No digit was spoken, so the whole part is zero.
    if (text.empty()) text = words[5][3];
    if (cents != 0) text += words[5][7];
    if (idioma == 2) {
        // Catalan joins with a hyphen, but the tens words end in a blank: "TRENTA -CINC" becomes
        // "TRENTA-CINC".
        for (std::size_t at = text.find(" -"); at != std::string::npos; at = text.find(" -")) text.erase(at, 1);
    }
    return trim(text);
}

std::string importeConLetra(double amount) {
    // Words and cents come from the same amount rounded to cents.
    const double cents = r2(amount);
    const std::string fixed = fixedText(cents, 2);
    // For 9.999 both parts start from 10.00; otherwise the words would say nine beside "00/100".
    return NumLetra(cents) + " PESOS " + fixed.substr(fixed.size() - 2) + "/100 M.N.";
}

}  // namespace morva
