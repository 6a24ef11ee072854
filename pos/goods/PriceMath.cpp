/*
 * Converts the text of a price box between before-tax and with-tax amounts, each function undoing
 * the other up to rounding to four decimals.
 */
#include "pos/goods/PriceMath.h"

#include "common/Decimal.h"
#include "pos/core/TypedNumber.h"

namespace morva::goods {

namespace {

QString fourDecimals(double value) { return QString::fromStdString(fixedText(value, 4)); }

}  // namespace

std::optional<QString> priceWithTaxes(const QString& beforeTax, const PriceTaxes& taxes) {
    if (beforeTax.trimmed().isEmpty()) return QStringLiteral("0");
    const std::optional<double> price = core::readNumber(beforeTax);
    if (!price) return std::nullopt;
    const double ieps = *price * (taxes.ieps / 100);
    // IVA is charged on the price plus IEPS: 100 with 8% IEPS and 16% IVA gives 8 + 17.28, so
    // "125.2800".
    const double iva = taxes.gravable ? (*price + ieps) * (taxes.iva / 100) : 0;
    return fourDecimals(*price + iva + ieps);
}

std::optional<QString> priceWithoutTaxes(const QString& withTax, const PriceTaxes& taxes) {
    if (withTax.trimmed().isEmpty()) return QStringLiteral("0");
    const std::optional<double> price = core::readNumber(withTax);
    if (!price) return std::nullopt;
    double before = *price;
    // Taxes come off by division, IVA first: 125.28 / 1.16 = 108, then 108 / 1.08 = 100.
    if (taxes.gravable) before /= taxes.iva / 100 + 1;
    before /= taxes.ieps / 100 + 1;
    return fourDecimals(before);
}

}  // namespace morva::goods
