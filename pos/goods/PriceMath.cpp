#include "pos/goods/PriceMath.h"

#include "common/Decimal.h"

namespace morva::goods {

namespace {

QString fourDecimals(double value) { return QString::fromStdString(fixedText(value, 4)); }

}  // namespace

std::optional<double> readNumber(const QString& text) {
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    plain.remove(QLatin1Char('$'));
    double value = 0;
    if (!parseNumber(plain.toStdString(), value)) return std::nullopt;
    return value;
}

std::optional<QString> priceWithTaxes(const QString& beforeTax, const PriceTaxes& taxes) {
    if (beforeTax.trimmed().isEmpty()) return QStringLiteral("0");
    const std::optional<double> price = readNumber(beforeTax);
    if (!price) return std::nullopt;
    const double ieps = *price * (taxes.ieps / 100);
    const double iva = taxes.gravable ? (*price + ieps) * (taxes.iva / 100) : 0;
    return fourDecimals(*price + iva + ieps);
}

std::optional<QString> priceWithoutTaxes(const QString& withTax, const PriceTaxes& taxes) {
    if (withTax.trimmed().isEmpty()) return QStringLiteral("0");
    const std::optional<double> price = readNumber(withTax);
    if (!price) return std::nullopt;
    double before = *price;
    if (taxes.gravable) before /= taxes.iva / 100 + 1;
    before /= taxes.ieps / 100 + 1;
    return fourDecimals(before);
}

}  // namespace morva::goods
