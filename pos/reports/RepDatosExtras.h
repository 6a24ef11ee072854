#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// The notes of a range that carry extra sale data.
class TFrmRepDatosExtras : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepDatosExtras(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* ventasdate1;
    QCalendarWidget* ventasdate2;
};

}  // namespace morva::reports
