#include "pos/aftersales/AfterSalesService.h"

#include <QApplication>

#include "pos/aftersales/topups/RecargasyServicios.h"
#include "pos/aftersales/topups/TopUpTransmission.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"

namespace morva::aftersales {

core::TopUpAnswer AfterSalesService::AplicaRecargasServicios(int Id) {
    topups::TopUpTransmission transmission(ctx_, QApplication::activeWindow());
    transmission.AplicaRecargasServicios(Id);
    return transmission.storedAnswer(Id);
}

void AfterSalesService::openTopUp(core::SalesScreen& ventas) {
    auto& form = ctx_.dialogs.get<topups::TFrmRecargasyServicios>();
    form.Padre = &ventas;
    form.exec();
}

void AfterSalesService::openCancellations(core::SalesScreen& /*ventas*/) {
    main_.openDialog(QStringLiteral("TFrmCancelaciones"), QStringLiteral("Cancelaciones"));
}

// The screens below are not built yet: the main window's "not available" window.

void AfterSalesService::openQuotation(core::SalesScreen& /*ventas*/) {
    main_.openDialog(QStringLiteral("TFrmCotizaciones"), QStringLiteral("Cotizaciones"));
}

void AfterSalesService::openWorkOrders(core::SalesScreen& /*ventas*/, bool /*assign*/) {
    main_.openDialog(QStringLiteral("TFrmBuscarOrdenDeTrabajo"), QStringLiteral("Órdenes de Trabajo"));
}

}  // namespace morva::aftersales
