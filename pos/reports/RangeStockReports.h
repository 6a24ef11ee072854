#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// The physical-count lines of a range; its template always comes from the program folder.
class TFrmRepMermas : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepMermas(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* ventasdate1;
    QCalendarWidget* ventasdate2;
};

// The batches expiring in a range.
class TFrmRepCaducidades : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepCaducidades(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* Fecha1;
    QCalendarWidget* Fecha2;
};

// The stock adjustments of a range, per product.
class TFrmRepAjustesPorFecha : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepAjustesPorFecha(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* fecha1;
    QCalendarWidget* fecha2;
};

}  // namespace morva::reports
