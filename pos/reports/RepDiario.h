#pragma once

#include <QList>

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// "Reporte Diario": the day's sales, layaways, payments and cancellations.
class TFrmRepDiario : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepDiario(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* fecha1;
    QCalendarWidget* fecha2;
    QComboBox* CmbUsuarios;

private:
    QList<int> IndiceUsuarios;  // beside CmbUsuarios: 0 for "Todos", then each user's Id
};

}  // namespace morva::reports
