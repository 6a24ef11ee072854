#pragma once

#include "pos/reports/ReportScreen.h"

class QTabWidget;

namespace morva::reports {

class CheckList;

// The products to restock for the ticked suppliers or families.
class TFrmRepResurtido : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepResurtido(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QTabWidget* PageControl1;
    CheckList* LstProveedores;
    CheckList* LstFamilias;
    QCheckBox* ChkEstadisticas;
    QRadioButton* RbMAximo;
    QRadioButton* RbMinimo;
};

}  // namespace morva::reports
