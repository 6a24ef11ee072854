#pragma once

#include <QList>

#include "pos/reports/ReportScreen.h"

class QComboBox;

namespace morva::reports {

// The products sold in a range for every user or one, with the totals per
// user and per payment method. It marks nothing as counted.
class TFrmRepCorteCajaSimplificado : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepCorteCajaSimplificado(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* datecorte;
    QCalendarWidget* Datecorte2;
    QComboBox* CmbUsuarios;
    QRadioButton* RBCant;
    QRadioButton* RBNombre;
    QCheckBox* ChkUsuarios;

private:
    QList<int> userIds_;  // beside CmbUsuarios: 0 for "Todos", then each user's Id
};

}  // namespace morva::reports
