#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// "Top Ventas": the catalogue ranked four ways.
class TFrmRepTopVentas : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepTopVentas(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* fecha1;
    QCalendarWidget* fecha2;
    QCheckBox* ChkGan;
};

}  // namespace morva::reports
