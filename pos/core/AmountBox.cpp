/*
 * Limits what can be typed in a line edit and reads the amount back.
 */
#include "pos/core/AmountBox.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace morva::core {

void acceptOnlyAmounts(QLineEdit* box, bool allowMinus) {
    const QString pattern = allowMinus ? QStringLiteral("-?[0-9]*\\.?[0-9]*") : QStringLiteral("[0-9]*\\.?[0-9]*");
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

void acceptOnlyDigits(QLineEdit* box) {
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
}

double amountOf(const QLineEdit* box) { return box->text().toDouble(); }

}  // namespace morva::core
