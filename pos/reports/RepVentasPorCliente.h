#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// What each customer bought: totals, per month, per family or per product.
class TFrmRepVentasPorCliente : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepVentasPorCliente(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* DeXCliente;
    QCalendarWidget* AXCliente;
    QRadioButton* ChkGeneral;
    QRadioButton* ChkMensual;
    QRadioButton* ChkFamilia;
    QRadioButton* ChkDetallado;
};

}  // namespace morva::reports
