#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

class CheckList;

// The customers of the ticked categories.
class TFrmRepCatClientes : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepCatClientes(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    CheckList* LstCategorias;
    QRadioButton* RBNOmbre;
    QRadioButton* RbId;
};

}  // namespace morva::reports
