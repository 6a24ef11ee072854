#pragma once

#include <QString>
#include <QVariant>
#include <stdexcept>

namespace morva::reports {

// A cell that cannot be read as its field needs (a text where a number goes).
class CellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The cell as text: a number in its plain text, an empty cell "".
QString cellText(const QVariant& cell);
// Trimmed, then at most `length` characters.
QString trimmedCut(const QVariant& cell, int length = 250);
// A number cell, or a text holding a number written with "."; an empty cell
// is 0. Throws CellError.
double cellNumber(const QVariant& cell);
// cellNumber rounded half away from zero to a whole number.
qint64 cellWhole(const QVariant& cell);
// Whether the cell is empty or only blanks.
bool cellBlank(const QVariant& cell);

}  // namespace morva::reports
