#pragma once

#include <QString>
#include <optional>

namespace morva::reports {

// An amount box's text as a number; nothing when it is empty, not a number
// (a lone decimal point) or one with more whole digits than a column holds.
std::optional<double> amountIn(const QString& text);

}  // namespace morva::reports
