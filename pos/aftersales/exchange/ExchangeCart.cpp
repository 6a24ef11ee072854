#include "pos/aftersales/exchange/ExchangeCart.h"

#include "common/Decimal.h"

namespace morva::aftersales {

bool ExchangeCart::add(Side side, const std::optional<ExchangeProduct>& product, const QString& precio,
                       const QString& cantidad) {
    ExchangeRow row;
    if (!product || !parseNumber(precio.trimmed().toStdString(), row.precio) ||
        !parseNumber(cantidad.trimmed().toStdString(), row.cantidad))
        return false;
    // A quantity of 0 is a row like any other; what the exchange stores of
    // the row (its amount, the side's total, the difference) stays within
    // what a column holds.
    if (!storable(row.precio, Sign::ZeroOrMore) || !storable(row.cantidad, Sign::ZeroOrMore)) return false;
    const bool back = side == Side::Back;
    const double totaldev = totaldev_ + (back ? row.total() : 0);
    const double totalcom = totalcom_ + (back ? 0 : row.total());
    if (!allStorable({row.total(), totaldev, totalcom, totaldev - totalcom})) return false;
    row.product = *product;
    (back ? back_ : out_).append(row);
    totaldev_ = totaldev;
    totalcom_ = totalcom;
    return true;
}

void ExchangeCart::clear() {
    back_.clear();
    out_.clear();
    totaldev_ = 0;
    totalcom_ = 0;
}

}  // namespace morva::aftersales
