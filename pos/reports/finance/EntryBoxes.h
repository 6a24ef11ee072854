#pragma once

#include <QString>
#include <optional>

class QLineEdit;

namespace morva::reports {

// Amount boxes take digits and one decimal point; whole-number boxes digits only.
void acceptOnlyAmounts(QLineEdit* box);
void acceptOnlyDigits(QLineEdit* box);
// An amount box's text as a number; nothing when it is empty or not a
// number (a lone decimal point).
std::optional<double> amountIn(const QString& text);

}  // namespace morva::reports
