/*
 * Declares a report screen whose widgets are filled by the constructor and read by request().
 */
#pragma once

#include "pos/reports/ReportScreen.h"

class QDateEdit;

namespace morva::reports {

class CheckList;

// Sales or quotations of the ticked suppliers.
class TRepVentasProveedor : public ReportScreen {
    Q_OBJECT
public:
    explicit TRepVentasProveedor(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QDateEdit* Fecha1;
    QDateEdit* Fecha2;
    CheckList* LstProveedores;
    // Ticked at the start; request() reads only its partner, RbCotizaciones.
    QRadioButton* RBVentas;
    QRadioButton* RbCotizaciones;
};

}  // namespace morva::reports
