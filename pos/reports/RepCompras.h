#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

class CheckList;

// Purchases of a range for the ticked families.
class TFrmRepCompras : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepCompras(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* fechacompra1;
    QCalendarWidget* fechacompra2;
    CheckList* LstFamilias;
    QRadioButton* RbGeneral;
    QRadioButton* RbDetallado;
};

}  // namespace morva::reports
