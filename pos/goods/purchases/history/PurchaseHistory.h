#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "pos/goods/purchases/StoredPurchases.h"
#include "pos/goods/purchases/history/PurchaseLabelTarget.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// The conditions of the history list; none set lists every purchase.
struct HistoryFilter {
    std::optional<QString> documento;
    std::optional<int> proveedor;
    std::optional<int> dias;  // not older than this many days
};

// The entries of the age list and the days each allows ("Todo": none).
const QList<std::pair<QString, std::optional<int>>>& historyAges();

// What the purchase history reads: the purchases with their supplier, and
// the rows a purchase hands to the label screen.
class PurchaseHistory {
public:
    explicit PurchaseHistory(core::AppContext& ctx) : ctx_(ctx) {}

    QList<StoredPurchase> list(const HistoryFilter& filter) const;
    // The purchase's lines with their product's family, supplier and codes;
    // quantities rounded to whole labels, halves to the even neighbour.
    QList<LabelRow> labelRows(qint64 compra) const;

private:
    core::AppContext& ctx_;
};

}  // namespace morva::goods
