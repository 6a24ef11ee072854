#include "pos/reports/imports/SheetCells.h"

#include <cmath>

#include "common/Decimal.h"

namespace morva::reports {

QString cellText(const QVariant& cell) {
    if (cell.isNull()) return QString();
    if (cell.typeId() == QMetaType::Double) return QString::fromStdString(plainText(cell.toDouble()));
    return cell.toString();
}

QString trimmedCut(const QVariant& cell, int length) { return cellText(cell).trimmed().left(length); }

double cellNumber(const QVariant& cell) {
    if (cell.typeId() == QMetaType::Double) return cell.toDouble();
    const QString text = cellText(cell).trimmed();
    if (text.isEmpty()) return 0;
    double value = 0;
    if (!parseNumber(text.toStdString(), value)) throw CellError("not a number: " + text.toStdString());
    return value;
}

qint64 cellWhole(const QVariant& cell) { return std::llround(roundTo(cellNumber(cell), 0)); }

bool cellBlank(const QVariant& cell) { return cellText(cell).trimmed().isEmpty(); }

}  // namespace morva::reports
