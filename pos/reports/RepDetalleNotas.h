#pragma once

#include <QList>

#include "pos/reports/ReportScreen.h"

namespace morva::reports {

// The notes, invoices, cancellations, returns and discounts of a range, or their lines.
class TFrmRepDetalleNotas : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepDetalleNotas(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QCalendarWidget* fecha1;
    QCalendarWidget* fecha2;
    QRadioButton* RbGeneral;
    QRadioButton* RbDetallado;
    QGroupBox* Parametros;
    // "Notas", "Facturas Canceladas", "Notas sin Factura", "Notas con Factura",
    // "Canceladas", "Devoluciones", "Descuentos", in that order.
    QList<QCheckBox*> exclusions;
};

}  // namespace morva::reports
