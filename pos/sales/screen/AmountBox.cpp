/*
 * Restricts line edits to amount text and reads them as numbers.
 */
#include "pos/sales/screen/AmountBox.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace morva::sales {

void acceptOnlyAmounts(QLineEdit* box, bool allowMinus) {
    const QString pattern = allowMinus ? QStringLiteral("-?[0-9]*\\.?[0-9]*") : QStringLiteral("[0-9]*\\.?[0-9]*");
    // The box becomes the validator's parent and so deletes it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

double amountOf(const QLineEdit* box) { return box->text().toDouble(); }

}  // namespace morva::sales
