#include "pos/sales/SalesModule.h"

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/devices/TicketSink.h"
#include "pos/sales/discounts/Descuentos.h"
#include "pos/sales/offers/Ofertas.h"
#include "pos/sales/reprint/Reimpresion.h"
#include "pos/sales/screen/PublicidadRecargas.h"
#include "pos/sales/screen/Retiros.h"
#include "pos/sales/search/BuscaClientes.h"
#include "pos/sales/search/BuscaProductos.h"
#include "pos/sales/screen/Ventas.h"

namespace morva::sales {

namespace {

// The sales window the cashier is working in, if any.
TFrmVentas* currentSalesScreen(core::AppContext& ctx) {
    if (!ctx.mainWindow) return nullptr;
    return qobject_cast<TFrmVentas*>(ctx.mainWindow->findScreen(QStringLiteral("FrmVentas")));
}

}  // namespace

void registerSalesModule(core::ModuleRegistry& modules) {
    modules.screens.addChild(QStringLiteral("TFrmVentas"),
                             [](core::AppContext& ctx) { return new TFrmVentas(ctx); });
    modules.screens.addModal(QStringLiteral("TFrmRetiros"), [](core::AppContext& ctx) {
        QPointer<TFrmVentas> ventas = currentSalesScreen(ctx);
        ctx.dialogs.get<TFrmRetiros>().showFor([ventas] {
            if (ventas) ventas->ChecaEfectivo();
        });
    });
    modules.screens.addModal(QStringLiteral("TFrmPublicidadRecargas"),
                             [](core::AppContext& ctx) { ctx.dialogs.get<TFrmPublicidadRecargas>().exec(); });
    modules.screens.addChild(QStringLiteral("TFrmOfertas"),
                             [](core::AppContext& ctx) { return new TFrmOfertas(ctx); });
    modules.screens.addModal(QStringLiteral("TFrmReimpresion"), [](core::AppContext& ctx) {
        // Prints where the sales screen prints; the main window opens one first.
        QPointer<TFrmVentas> ventas = currentSalesScreen(ctx);
        devices::SystemTicketSink systemSink;
        TFrmReimpresion reimpresion(ctx, ventas ? *ventas->sink : systemSink);
        reimpresion.exec();
        if (ventas) ventas->Edit1->setFocus();
    });
    modules.screens.addPick(QStringLiteral("TFrmBuscaProductos"),
                            [](core::AppContext& ctx, const core::PickRequest& request) {
                                ctx.dialogs.get<TFrmBuscaProductos>().showFor(request);
                            });
    modules.screens.addPick(QStringLiteral("TFrmBuscaClientes"),
                            [](core::AppContext& ctx, const core::PickRequest& request) {
                                ctx.dialogs.get<TFrmBuscaClientes>().showFor(request);
                            });
    modules.screens.addPick(QStringLiteral("TFrmDescuentos"), [](core::AppContext& ctx, const core::PickRequest& request) {
        ctx.dialogs.get<TFrmDescuentos>().showFor(request);
    });
}

}  // namespace morva::sales
