/*
 * Declares the screen that offers sellers, dates and a grouping, and makes a report request from
 * them.
 */
#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

class CheckList;

// The sale notes of the ticked sellers.
class TFrmRepVentasXVendedor : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepVentasXVendedor(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* DeVendedor;
    QCalendarWidget* AVendedor;
    CheckList* LstVendedores;
    // Ticked at the start; request() takes it as RbOp2 being unticked.
    QRadioButton* RbOp1;
    QRadioButton* RbOp2;
    QCheckBox* ChkNuevos;
};

}  // namespace morva::reports
