/*
 * Turns the sales screen's requests into after-sales dialogs. The top-up form is fetched from the
 * context's dialogs, quotations and work orders are built on the stack for one use, and
 * cancellations open through the main window by class name and title. A top-up is sent by a
 * transmission object that lives for one call.
 */
#include "pos/aftersales/AfterSalesService.h"

#include <QApplication>

#include "pos/aftersales/quotes/Cotizaciones.h"
#include "pos/aftersales/topups/RecargasyServicios.h"
#include "pos/aftersales/topups/TopUpTransmission.h"
#include "pos/aftersales/workorders/BuscarOrdenDeTrabajo.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"

namespace morva::aftersales {

core::TopUpAnswer AfterSalesService::AplicaRecargasServicios(int Id) {
    topups::TopUpTransmission transmission(ctx_, QApplication::activeWindow());
    transmission.AplicaRecargasServicios(Id);
    return transmission.storedAnswer(Id);
}

void AfterSalesService::openTopUp(core::SalesScreen& ventas) {
    auto& form = ctx_.dialogs().get<topups::TFrmRecargasyServicios>();
    // The form is not built here, so the calling screen is handed over on each call, before exec.
    form.Padre = &ventas;
    form.exec();
}

void AfterSalesService::openCancellations(core::SalesScreen& /*ventas*/) {
    main_.openDialog(QStringLiteral("TFrmCancelaciones"), QStringLiteral("Cancelaciones"));
}

void AfterSalesService::openQuotation(core::SalesScreen& ventas) {
    TFrmCotizaciones dialog(ctx_, ventas);
    dialog.exec();
}

void AfterSalesService::openWorkOrders(core::SalesScreen& ventas, bool assign) {
    TFrmBuscarOrdenDeTrabajo search(ctx_);
    search.ventana = assign ? 2 : 3;
    search.Padre2 = &ventas;
    search.exec();
    // Runs once the search has closed, whatever its outcome.
    ventas.focusCodeBox();
}

}  // namespace morva::aftersales
