#include "pos/reports/finance/EntryBoxes.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "common/Decimal.h"

namespace morva::reports {

void acceptOnlyAmounts(QLineEdit* box) {
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), box));
}

void acceptOnlyDigits(QLineEdit* box) {
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
}

std::optional<double> amountIn(const QString& text) {
    double value = 0;
    if (!parseNumber(text.trimmed().toStdString(), value)) return std::nullopt;
    return value;
}

}  // namespace morva::reports
