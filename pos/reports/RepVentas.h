#pragma once

#include <QList>

#include "pos/reports/ReportScreen.h"

class QComboBox;

namespace morva::reports {

// "Reporte de Ventas": sales of a range, or their VAT breakdown.
class TFrmRepVentas : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepVentas(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* fecha1;
    QCalendarWidget* fecha2;
    QComboBox* CmbUsuarios;
    QComboBox* CmbAlmacenes;
    QRadioButton* RbGeneral;
    QRadioButton* RbDesgloseIVA;
    QRadioButton* RbDesgloseIVAProducto;
    QGroupBox* Parametros;
    QCheckBox* ChkFamilias;
    QCheckBox* ChkTop20;
    QCheckBox* ChkMercadotecnia;

private:
    void choiceChanged();

    QList<int> indiceusuarios;   // beside CmbUsuarios: 0 for "Todos", then each user's Id
    QList<int> indicealmacenes;  // beside CmbAlmacenes: -9 "Todos", 0 "Principal", then each warehouse's Id
};

}  // namespace morva::reports
