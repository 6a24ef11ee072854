#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// Sellers' commissions per note, with the summary per seller and family.
class TFrmRepComVendedores : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepComVendedores(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* fecha1;
    QCalendarWidget* fecha2;
    QRadioButton* RbTodas;
    QRadioButton* RadioButton2;
};

}  // namespace morva::reports
