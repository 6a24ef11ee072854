#pragma once

#include "pos/reports/ReportScreen.h"

class QDateEdit;

namespace morva::reports {

// The unpaid credit instalments by customer or by seller.
class TFrmRepSaldosClientes : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepSaldosClientes(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QDateEdit* Fecha;
    QCheckBox* ChkPorVencimiento;
    QCheckBox* ChkVendedor;
};

}  // namespace morva::reports
