/*
 * Registers the screens around purchases with the module registry, tying each ribbon button to its
 * permissions and to a function that opens the screen. The functions run only when an action is
 * used, so registering creates no screen. Child actions return a new screen built on the context,
 * while modal ones fetch their dialog from the context's dialogs and show it. The order history is
 * the exception: it has no ribbon button here and works on a purchase screen that is already open.
 */
#include "pos/goods/purchases/PurchaseScreens.h"

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/core/PermissionModules.h"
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
    namespace perm = core::permission;
    namespace page = core::ribbon_page;
    using core::ribbonButton;
    modules.addChildAction(ribbonButton(page::kInventarios, "Movimientos", 120, "ActOrdenCompra", "Orden de Compra",
                                        "TFrmOrdenDeCompra", {perm::kPurchaseOrders}),
                           [](core::AppContext& ctx) { return new TFrmOrdenDeCompra(ctx); });
    // The reprint works over a purchase screen: one is opened first when none is.
    core::ActionDef reprint = ribbonButton(page::kInventarios, "Movimientos", 140, "AcReimpresionCompras",
                                           "Reimpresiones", "TFrmReimpresionCompras", {perm::kPurchaseReprint});
    // Set before the definition is handed to addModalAction below, so the registry receives it
    // complete.
    reprint.opensFirst = QStringLiteral("TFrmCompras");
    modules.addModalAction(reprint,
                           [](core::AppContext& ctx) { ctx.dialogs().get<TFrmReimpresionCompras>().showFor(nullptr); });
    modules.addModalAction(ribbonButton(page::kInventarios, "Movimientos", 150, "AcCancelacionesCompras",
                                        "Cancelaciones", "TFrmCancelCompras2", {perm::kPurchaseCancellation}),
                           [](core::AppContext& ctx) { ctx.dialogs().get<TFrmCancelCompras2>().showModal(); });
    modules.addChildAction(ribbonButton(page::kInventarios, "Movimientos", 180, "AcDevoluciones", "Devoluciones",
                                        "TFrmDevolucionesCompra", {perm::kPurchaseReturns}),
                           [](core::AppContext& ctx) { return new TFrmDevolucionesCompra(ctx); });
    // Opened by the purchase screen ("&Ordenes de Compra"): it loads the order into that screen.
    modules.screens.addModal(QStringLiteral("TFrmHistorialOrdenesCompra"), [](core::AppContext& ctx) {
        // The open screen is looked up as "FrmCompras", without the T that the class name and
        // opensFirst carry. The pointer is null when there is no main window, no such screen or
        // one of another class, and the dialog is still shown with that null, so showFor has to
        // accept it.
        auto* compras = ctx.mainWindow()
                            ? qobject_cast<TFrmCompras*>(ctx.mainWindow()->findScreen(QStringLiteral("FrmCompras")))
                            : nullptr;
        ctx.dialogs().get<TFrmHistorialOrdenesCompra>().showFor(2, nullptr, compras);
    });
    // Unlike the other buttons here, this one lists two permissions, the finance one and the
    // payables one.
    modules.addChildAction(ribbonButton(page::kFinanzas, "Cuentas Por Pagar", 510, "AcCuentasXPagar",
                                        "Cuentas por Pagar", "TFrmCuentasxPagar", {perm::kFinance, perm::kPayables}),
                           [](core::AppContext& ctx) { return new TFrmCuentasxPagar(ctx); });
    modules.addModalAction(ribbonButton(page::kFinanzas, "Cuentas Por Pagar", 520, "AcCancelacionesCuentasXPagar",
                                        "Cancelaciones", "TFrmCancelaCuentasxpagar", {perm::kPayablesHistory}),
                           [](core::AppContext& ctx) { ctx.dialogs().get<TFrmCancelaCuentasxpagar>().showModal(); });
}

}  // namespace morva::goods
