#pragma once

#include <string>

// Display formats for people in Mexico, fixed by the program whatever the
// machine's locale. Stored and exchanged numbers never use these.
namespace morva::mx {

// "$1,234.56"; negative amounts as "-$1,234.56".
std::string money(double amount, int decimals = 2);

// "$1,234.5": at most `decimals` places and no trailing zeros ("$#,##0.###"
// for 3); "$12" for a whole amount.
std::string shortMoney(double amount, int decimals);

// "1,234.56" without the currency sign.
std::string number(double value, int decimals = 2);

// "05/03/2024" (dd/mm/yyyy).
std::string date(int year, int month, int day);

// "Enero" ... "Diciembre" and "Ene" ... "Dic"; month is 1-12.
const std::string& monthName(int month);
const std::string& monthAbbreviation(int month);

}  // namespace morva::mx
