#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// The money in and out of a range, with its chart per category; or the
// income and expenses beside the sales with their VAT.
class TFrmRepFlujoEfectivo : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepFlujoEfectivo(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* fechaflujo1;
    QCalendarWidget* fechaflujo2;
    QRadioButton* RbFlujo;
    QRadioButton* RbAntesIva;
};

// The balance sheet at a day, after storing fresh snapshots.
class TFrmRepBalanceGeneral : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepBalanceGeneral(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* BalanceFecha;

protected:
    // The merchandise and the payables and receivables snapshots.
    bool prepareShow() override;
};

}  // namespace morva::reports
