#pragma once

#include <QList>
#include <QStringList>

#include "pos/goods/purchases/orders/OrderCapture.h"

namespace morva::core {
struct Settings;
}

namespace morva::goods {

class PurchaseCapture;

// The purchase screen's grid lines for an order's lines. The order's cost
// includes taxes and the purchase grid's does not: the net cost is the cost
// without IVA (taxable products) and IEPS, to four decimals. Prices carry
// the taxes when `preciosConImpuestos`. Lines of no quantity, or whose
// product is gone, are left out.
QList<QStringList> purchaseLinesOf(PurchaseCapture& capture, const core::Settings& conf, const QList<OrderLine>& lines,
                                   bool preciosConImpuestos);

}  // namespace morva::goods
