#pragma once

#include <QString>
#include <optional>

namespace morva::reports {

// An amount box's text as a number; nothing when it is empty or not a
// number (a lone decimal point).
std::optional<double> amountIn(const QString& text);

}  // namespace morva::reports
