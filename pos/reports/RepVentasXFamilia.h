#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// "Ganancias": profit per product by family, before VAT, by supplier or by seller.
class TFrmRepVentasXFamilia : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepVentasXFamilia(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* fecha1;
    QCalendarWidget* fecha2;
    QRadioButton* Rbxfamilia;
    QRadioButton* RbAntesIva;
    QRadioButton* RbProveedor;
    QRadioButton* RbVendedor;
};

}  // namespace morva::reports
