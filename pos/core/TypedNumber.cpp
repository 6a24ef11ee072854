/*
 * Strips thousands commas and dollar signs before parsing.
 */
#include "pos/core/TypedNumber.h"

#include "common/Decimal.h"

namespace morva::core {

std::optional<double> readNumber(const QString& text) {
    QString plain = text.trimmed();
    // "$1,250.50" reaches parseNumber as "1250.50"; commas go wherever they stand.
    plain.remove(QLatin1Char(','));
    plain.remove(QLatin1Char('$'));
    double value = 0;
    if (!parseNumber(plain.toStdString(), value)) return std::nullopt;
    return value;
}

}  // namespace morva::core
