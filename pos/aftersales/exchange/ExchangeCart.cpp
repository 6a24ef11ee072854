#include "pos/aftersales/exchange/ExchangeCart.h"

#include "common/Decimal.h"

namespace morva::aftersales {

bool ExchangeCart::add(Side side, const std::optional<ExchangeProduct>& product, const QString& precio,
                       const QString& cantidad) {
    ExchangeRow row;
    if (!product || !parseNumber(precio.trimmed().toStdString(), row.precio) ||
        !parseNumber(cantidad.trimmed().toStdString(), row.cantidad))
        return false;
    row.product = *product;
    if (side == Side::Back) {
        back_.append(row);
        totaldev_ += row.total();
    } else {
        out_.append(row);
        totalcom_ += row.total();
    }
    return true;
}

void ExchangeCart::clear() {
    back_.clear();
    out_.clear();
    totaldev_ = 0;
    totalcom_ = 0;
}

}  // namespace morva::aftersales
