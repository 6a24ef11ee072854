/*
 * Declares a screen whose constructor creates the public widgets and whose request() reads them
 * back as report options.
 */
#pragma once

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

class CheckList;

// The printed price list of the ticked families.
class TFrmRepCatalogoProductos : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepCatalogoProductos(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    CheckList* LstFamilias;
    QCheckBox* RbPrecio1;
    QCheckBox* RbPrecio2;
    QCheckBox* RbPrecio3;
    QCheckBox* RbPrecio4;
    QCheckBox* RbPrecio5;
    QCheckBox* RbCosto;
    // Unticked and disabled while RbCosto is ticked, so the two are not on together.
    QCheckBox* ChkIVA;
    QRadioButton* RBOrdenNombre;
    QRadioButton* RbOrdenId;
    QRadioButton* RbOrdenCodBar;
    QRadioButton* RbOrdenCodProv;
};

}  // namespace morva::reports
