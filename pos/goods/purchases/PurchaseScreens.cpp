#include "pos/goods/purchases/PurchaseScreens.h"

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/goods/purchases/Compras.h"
#include "pos/goods/purchases/history/CancelCompras2.h"
#include "pos/goods/purchases/history/ReimpresionCompras.h"
#include "pos/goods/purchases/orders/HistorialOrdenesCompra.h"
#include "pos/goods/purchases/orders/OrdenDeCompra.h"
#include "pos/goods/purchases/payables/CancelaCuentasxpagar.h"
#include "pos/goods/purchases/payables/CuentasxPagar.h"
#include "pos/goods/purchases/returns/DevolucionesCompra.h"

namespace morva::goods {

void registerPurchaseScreens(core::ModuleRegistry& modules) {
    core::ScreenCatalog& screens = modules.screens;
    screens.addModal(QStringLiteral("TFrmReimpresionCompras"),
                     [](core::AppContext& ctx) { ctx.dialogs.get<TFrmReimpresionCompras>().showFor(nullptr); });
    screens.addModal(QStringLiteral("TFrmCancelCompras2"),
                     [](core::AppContext& ctx) { ctx.dialogs.get<TFrmCancelCompras2>().showModal(); });
    screens.addChild(QStringLiteral("TFrmDevolucionesCompra"),
                     [](core::AppContext& ctx) { return new TFrmDevolucionesCompra(ctx); });
    screens.addChild(QStringLiteral("TFrmOrdenDeCompra"),
                     [](core::AppContext& ctx) { return new TFrmOrdenDeCompra(ctx); });
    // Opened by the purchase screen ("&Ordenes de Compra"): it loads the order into that screen.
    screens.addModal(QStringLiteral("TFrmHistorialOrdenesCompra"), [](core::AppContext& ctx) {
        auto* compras = ctx.mainWindow
                            ? qobject_cast<TFrmCompras*>(ctx.mainWindow->findScreen(QStringLiteral("FrmCompras")))
                            : nullptr;
        ctx.dialogs.get<TFrmHistorialOrdenesCompra>().showFor(2, nullptr, compras);
    });
    screens.addChild(QStringLiteral("TFrmCuentasxPagar"),
                     [](core::AppContext& ctx) { return new TFrmCuentasxPagar(ctx); });
    screens.addModal(QStringLiteral("TFrmCancelaCuentasxpagar"),
                     [](core::AppContext& ctx) { ctx.dialogs.get<TFrmCancelaCuentasxpagar>().showModal(); });
}

}  // namespace morva::goods
