#pragma once

#include "reporting/Primitives.h"
#include "reporting/ReportData.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// The purchase voucher: template "ComprobanteCompra", dataset "FDCompra"
// with one row per line of the purchase and its header's fields.
class PurchaseVoucher {
public:
    static inline const QString kTemplate = QStringLiteral("ComprobanteCompra");

    explicit PurchaseVoucher(core::AppContext& ctx) : ctx_(ctx) {}

    report::ReportData data(qint64 compra) const;
    // The newest purchase's data, for the template editor.
    report::ReportData latestData() const;
    // Laid out; ReportError on a template fault.
    report::Document document(qint64 compra) const;

private:
    core::AppContext& ctx_;
};

}  // namespace morva::goods
