#pragma once

#include <optional>

#include "pos/goods/tests/PurchaseFixture.h"

namespace morva::goods::test {

// The purchase fixture with two saved purchases at hand:
// P1, cash, to Principal: 10 of product 101 at 12.66 (stock 15), dated a
// week before the fixed clock; P2, on 240 credit, 24 of 7501 at 9 into
// warehouse 2 "Bodega", dated 1 March 2024.
class StoredPurchaseTest : public PurchaseTest {
protected:
    qint64 saveP1();
    qint64 saveP2();
    // A cash purchase of `lines` (code, quantity, cost) under document `documento`.
    qint64 savePurchase(const QString& documento, const QList<QStringList>& lines);
};

}  // namespace morva::goods::test
