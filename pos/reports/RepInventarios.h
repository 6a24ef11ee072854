#pragma once

#include <QList>

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

class CheckList;

// The stock of the ticked families, in the main stock or one warehouse, by family or by supplier.
class TFrmRepInventarios : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepInventarios(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QRadioButton* RbPrincipal;
    QRadioButton* RbAlmacen;
    QComboBox* CmbAlmacenes;
    QRadioButton* RbPorFamilia;
    QRadioButton* RbPorProveedor;
    QRadioButton* RbId;
    QRadioButton* RbNombre;
    QCheckBox* Chk0;
    QCheckBox* ChkNegativo;
    CheckList* LstFamilias;

private:
    QList<int> almacenes_;
};

}  // namespace morva::reports
