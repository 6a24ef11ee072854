#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

class CheckList;

// The ticked sellers' sales collected in a range, with their profit.
class TFrmRepVentasGananciasCobranza : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepVentasGananciasCobranza(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* DeVendedor;
    QCalendarWidget* AVendedor;
    CheckList* LstVendedores;
};

}  // namespace morva::reports
