#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace morva::devices {
class WeightSource;
}

namespace morva::goods {

// One line of a purchase text file: code, tab, quantity, and optionally tab
// and unit cost.
struct ImportLine {
    QString code;
    QString cantidad;
    double costo = 0;  // 0 when not given
};

// The file's lines up to the first one that breaks the structure (no tab, a
// quantity or cost that is not a number); `broken` tells whether one did.
struct ImportFile {
    QList<ImportLine> lines;
    bool broken = false;
};
ImportFile parseImportFile(const QString& text);

// What the purchase screen does with one reading of the scale: the quantity
// for its box, or the message to show (and the box left to be typed in).
struct ScaleQuantity {
    QString cantidad;
    QString message;
};
ScaleQuantity readScaleQuantity(devices::WeightSource& scale);

}  // namespace morva::goods
