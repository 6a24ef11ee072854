#pragma once

#include <QList>

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// The quotations in the ticked follow-up states, with their comments.
class TFrmRepSeguimientoCot : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepSeguimientoCot(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QComboBox* CmbVendedores;
    QCheckBox* ChkTodos;
    QCheckBox* ChkActivas;
    QCheckBox* ChkPostergadas;
    QCheckBox* ChkAceptadas;
    QCheckBox* ChkCanceladas;

private:
    QList<int> vendedores_;
};

}  // namespace morva::reports
