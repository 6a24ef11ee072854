/*
 * Reads typed text as an amount without judging its sign, which is left to callers such as
 * exchangeRateOf.
 */
#include "pos/reports/finance/EntryBoxes.h"

#include "common/Decimal.h"

namespace morva::reports {

std::optional<double> amountIn(const QString& text) {
    double value = 0;
    if (!parseNumber(text.trimmed().toStdString(), value) || !storable(value, Sign::Any)) return std::nullopt;
    return value;
}

}  // namespace morva::reports
