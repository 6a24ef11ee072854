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

// The cell as text: a finite number in its plain text, an empty cell "".
QString cellText(const QVariant& cell);
// Trimmed, then at most `length` characters.
QString trimmedCut(const QVariant& cell, int length = 250);
// A number cell, or a text holding a number written with "."; an empty cell
// is 0. Throws CellError, also for a number no amount or quantity column
// holds: not finite, or more than 15 whole digits once kept to four places.
double cellNumber(const QVariant& cell);
// cellNumber rounded half away from zero to a whole number. Throws CellError
// when a whole-number column (32 bits on the server) cannot hold it.
int cellWhole(const QVariant& cell);
// cellWhole for an Id: below the largest whole number too, so that the
// counter, set to the highest Id + 1 after an import, holds the next one.
int cellId(const QVariant& cell);
// Whether the cell is empty or only blanks.
bool cellBlank(const QVariant& cell);

}  // namespace morva::reports
