#pragma once

class QLineEdit;

namespace morva::sales {

// Amount and quantity boxes take digits and one decimal point ("-" too for
// the in-cell price editor).
void acceptOnlyAmounts(QLineEdit* box, bool allowMinus = false);
// An amount box's value; empty or unreadable text counts as 0.
double amountOf(const QLineEdit* box);

}  // namespace morva::sales
