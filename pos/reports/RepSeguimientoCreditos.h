#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// Each credit of a range with its sale and its payments.
class TFrmRepSeguimientoCreditos : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepSeguimientoCreditos(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* fecha1;
    QCalendarWidget* fecha2;
    QRadioButton* Rbxcreacion;
    QRadioButton* Rbxvencimiento;
};

}  // namespace morva::reports
