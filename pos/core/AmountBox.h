#pragma once

class QLineEdit;

namespace morva::core {

// Amount and quantity boxes take digits and one decimal point ("-" too for
// the in-cell price editor); whole-number boxes digits only.
void acceptOnlyAmounts(QLineEdit* box, bool allowMinus = false);
void acceptOnlyDigits(QLineEdit* box);
// An amount box's value; empty or unreadable text counts as 0.
double amountOf(const QLineEdit* box);

}  // namespace morva::core
