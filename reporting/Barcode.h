#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "reporting/Template.h"

namespace morva::report {

// Encodes `data` with zint into dark modules, each a rectangle in fractions
// of the symbol (0..1 on both axes). Empty when zint refuses the data.
// `aspect` receives the symbol's width over its height.
std::vector<QRectF> encodeBarcode(BarcodeType type, const QString& data, double& aspect);

}  // namespace morva::report
