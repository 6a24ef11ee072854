#pragma once

#include <QtGlobal>

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// Cancelling a whole purchase, as one transaction: each line taken out of
// the store the purchase went to with its removal log row, the lines copied
// to the cancelled lines, then the lines, the header and the payable
// deleted. A payable that has payments refuses it: they would be left
// without their debt.
class PurchaseCancellation {
public:
    enum class Result { Cancelled, Gone, HasPayments };

    explicit PurchaseCancellation(core::AppContext& ctx) : ctx_(ctx) {}

    // Throws DbError; on a failure nothing has changed.
    Result cancel(qint64 compra);

private:
    core::AppContext& ctx_;
};

}  // namespace morva::goods
