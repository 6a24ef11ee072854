#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

class CheckList;

// Transfers of a range between branches or between warehouses.
class TFrmRepTraspasos : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepTraspasos(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* tfecha1;
    QCalendarWidget* tfecha2;
    QRadioButton* RbSucursales;
    QRadioButton* RbAlmacenes;
    QGroupBox* destinations;  // "Por Almacén Destino", only for transfers between warehouses
    CheckList* LstAlmacenes;
};

}  // namespace morva::reports
