/*
 * Reads loosely typed sheet cells as text, numbers, whole numbers or Ids. The readers build on
 * each other, cellId() on cellWhole() on cellNumber(), so each adds its own limit and a bad cell
 * fails with CellError at the first one it breaks.
 */
#include "pos/reports/imports/SheetCells.h"

#include <cmath>
#include <limits>

#include "common/Decimal.h"

namespace morva::reports {

QString cellText(const QVariant& cell) {
    if (cell.isNull()) return QString();
    // Not finite, the cell keeps its own text ("inf", "nan"), which no number reads.
    if (cell.typeId() == QMetaType::Double && std::isfinite(cell.toDouble()))
        return QString::fromStdString(plainText(cell.toDouble()));
    return cell.toString();
}

// Trimming comes first, so leading blanks do not use up the length.
QString trimmedCut(const QVariant& cell, int length) { return cellText(cell).trimmed().left(length); }

namespace {

double readNumber(const QVariant& cell) {
    if (cell.typeId() == QMetaType::Double) return cell.toDouble();
    const QString text = cellText(cell).trimmed();
    if (text.isEmpty()) return 0;
    double value = 0;
    if (!parseNumber(text.toStdString(), value)) throw CellError("not a number: " + text.toStdString());
    return value;
}

}  // namespace

double cellNumber(const QVariant& cell) {
    const double value = readNumber(cell);
    // Four places: what the money columns keep, and what r4 makes of a cost.
    if (!storable(r4(value), Sign::Any)) throw CellError("out of range: " + cell.toString().toStdString());
    // Returned unrounded: r4 serves the range check alone, and a caller that needs four places
    // rounds for itself.
    return value;
}

int cellWhole(const QVariant& cell) {
    const double whole = roundTo(cellNumber(cell), 0);
    // Checked before the cast, because converting a double outside the range of int is undefined
    // behaviour.
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        throw CellError("out of range: " + cell.toString().toStdString());
    return int(whole);
}

int cellId(const QVariant& cell) {
    const int id = cellWhole(cell);
    // 2147483647 is refused, since Id + 1 would overflow; 2147483646 is the highest accepted.
    if (id == std::numeric_limits<qint32>::max()) throw CellError("no Id follows " + std::to_string(id));
    return id;
}

bool cellBlank(const QVariant& cell) { return cellText(cell).trimmed().isEmpty(); }

}  // namespace morva::reports
