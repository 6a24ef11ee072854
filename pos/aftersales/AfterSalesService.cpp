#include "pos/aftersales/AfterSalesService.h"

#include "pos/aftersales/quotes/Cotizaciones.h"
#include "pos/core/MainWindow.h"

namespace morva::aftersales {

core::TopUpAnswer AfterSalesService::AplicaRecargasServicios(int /*Id*/) { return {}; }

void AfterSalesService::openTopUp(core::SalesScreen& /*ventas*/) {
    main_.openDialog(QStringLiteral("TFrmRecargasyServicios"), QStringLiteral("Recargas y Servicios"));
}

void AfterSalesService::openCancellations(core::SalesScreen& /*ventas*/) {
    main_.openDialog(QStringLiteral("TFrmCancelaciones"), QStringLiteral("Cancelaciones"));
}

void AfterSalesService::openQuotation(core::SalesScreen& ventas) {
    TFrmCotizaciones dialog(ctx_, ventas);
    dialog.exec();
}

void AfterSalesService::openWorkOrders(core::SalesScreen& /*ventas*/, bool /*assign*/) {
    main_.openDialog(QStringLiteral("TFrmBuscarOrdenDeTrabajo"), QStringLiteral("Órdenes de Trabajo"));
}

}  // namespace morva::aftersales
