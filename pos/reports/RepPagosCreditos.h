#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// The credit payment receipts of a range.
class TFrmRepPagosCreditos : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepPagosCreditos(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* DeXCliente;
    QCalendarWidget* AXCliente;
};

}  // namespace morva::reports
