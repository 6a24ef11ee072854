#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// The remissions of a range and the remissions cancelled in it.
class TFrmRepRemisiones : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepRemisiones(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* Fecha1;
    QCalendarWidget* Fecha2;
};

// The layaway lines of a range with their customers.
class TFrmRepApartados : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepApartados(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* fecha1;
    QCalendarWidget* fecha2;
    QRadioButton* Rbxcreacion;
    QRadioButton* Rbxvencimiento;

protected:
    bool event(QEvent* event) override;
};

// The merchandise exchange lines of a range.
class TFrmRepCambios : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepCambios(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* Fecha1;
    QCalendarWidget* fecha2;
};

}  // namespace morva::reports
