#pragma once

#include <QString>
#include <QVariant>

namespace morva::report {

// Text of a value as a report shows it. `spec` is one of:
//   ""            numbers as plain text, dates dd/mm/yyyy, text unchanged
//   "money[:N]"   "$1,234.56" (N decimals, 2 by default)
//   "number[:N]"  "1,234.56"
//   "fixed[:N]"   "1234.56"
//   "date"        "05/03/2024"
//   "datetime"    "05/03/2024 14:30"
//   "date:PATTERN" Qt date pattern; MMM and MMMM give Spanish month names
// Text that holds a number or a "yyyy-MM-dd[ HH:mm:ss]" date is formatted as one.
// An unknown spec throws ReportError.
QString formatValue(const QVariant& value, const QString& spec = {});

// Checks a spec without a value, for the template reader.
bool isValidFormat(const QString& spec);

// A value read as a number; text is read with "." as decimal separator.
bool toNumber(const QVariant& value, double& number);

}  // namespace morva::report
