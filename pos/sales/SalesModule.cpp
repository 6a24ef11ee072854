/*
 * Connects the sales screens to the program's menus, ribbon and screen lookup. Each entry pairs a
 * description, with its permission, and a function that receives the context and opens the screen
 * when called. Child actions return a new window, modal actions run a dialog themselves, and pick
 * screens are registered by class name and get the caller's request. Withdrawals and reprints work
 * together with the sales screen, so they open it before their own dialog.
 */
#include "pos/sales/SalesModule.h"

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/core/PermissionModules.h"
#include "pos/devices/TicketSink.h"
#include "pos/sales/customers/Clientes.h"
#include "pos/sales/discounts/Descuentos.h"
#include "pos/sales/extradata/ConfDatosExtras.h"
#include "pos/sales/offers/Ofertas.h"
#include "pos/sales/reprint/Reimpresion.h"
#include "pos/sales/salespeople/BuscaVendedores.h"
#include "pos/sales/salespeople/CatVendedores.h"
#include "pos/sales/screen/OpenSalesScreen.h"
#include "pos/sales/screen/PublicidadRecargas.h"
#include "pos/sales/screen/Retiros.h"
#include "pos/sales/screen/Ventas.h"
#include "pos/sales/search/BuscaClientes.h"
#include "pos/sales/search/BuscaProductos.h"

namespace morva::sales {

// Nothing is opened here; the functions are only stored. They capture nothing from this call and
// take what they need from the context passed to them later.
void registerSalesModule(core::ModuleRegistry& modules) {
    namespace perm = core::permission;
    using core::menuEntry;
    using core::ribbonButton;
    namespace page = core::ribbon_page;
    modules.addChildAction(core::withShortcut(ribbonButton(page::kVentas, "Caja", 110, "AcVentas", "Pantalla de Ventas",
                                                           "TFrmVentas", {perm::kSalesScreen}),
                                              "Ctrl+F1"),
                           [](core::AppContext& ctx) { return new TFrmVentas(ctx); });
    modules.addModalAction(ribbonButton(page::kVentas, "Caja", 140, "AcRetiroEfectivo", "Retiro de Efectivo",
                                        "TFrmRetiros", {perm::kWithdrawals}),
                           [](core::AppContext& ctx) {
                               // A QPointer turns null when its window is destroyed. The callback
                               // below may run after the sales screen was closed, so it tests the
                               // pointer before having the screen check its cash.
                               QPointer<TFrmVentas> ventas = openSalesScreen(ctx);
                               ctx.dialogs().get<TFrmRetiros>().showFor([ventas] {
                                   if (ventas) ventas->ChecaEfectivo();
                               });
                           });
    // Prints where the sales screen prints: one is opened first when none is.
    core::ActionDef reprint = ribbonButton(page::kVentas, "Caja", 160, "AcReimpresionVentas", "Reimpresión",
                                           "TFrmReimpresion", {perm::kReprint});
    // Declares the dependency in the action itself, next to the function that opens the screen.
    reprint.opensFirst = QStringLiteral("TFrmVentas");
    modules.addModalAction(reprint, [](core::AppContext& ctx) {
        QPointer<TFrmVentas> ventas = openSalesScreen(ctx);
        // Stands in when no sales screen could be opened. It is declared before the dialog, so it
        // is destroyed after it and the dialog's reference to it stays valid.
        devices::SystemTicketSink systemSink;
        TFrmReimpresion reimpresion(ctx, ventas ? *ventas->sink : systemSink);
        reimpresion.exec();
        // Tested again because the screen may have been closed while exec() was running. The focus
        // goes back to its input field so the cashier can carry on.
        if (ventas) ventas->Edit1->setFocus();
    });
    modules.addChildAction(
        ribbonButton(page::kVentas, "Catálogos", 410, "AcClientes", "Clientes", "TFrmClientes", {perm::kCustomers}),
        [](core::AppContext& ctx) { return new TFrmClientes(ctx); });
    modules.addChildAction(ribbonButton(page::kVentas, "Catálogos", 420, "Action1", "Vendedores ó Repartidores",
                                        "TFrmCatVendedores", {perm::kSalespeople}),
                           [](core::AppContext& ctx) { return new TFrmCatVendedores(ctx); });
    modules.addModalAction(menuEntry("AcConfiguraciones", 100, "AcConfDatosExtras", "Datos Extras",
                                     "TFrmConfDatosExtras", {perm::kExtraDataSettings}),
                           [](core::AppContext& ctx) { ctx.dialogs().get<TFrmConfDatosExtras>().showStored(); });
    // Kept in a variable because the separator has to be set before the action is registered.
    core::ActionDef ofertas = menuEntry("AcHerramientas", 30, "AcOfertas", "Ofertas", "TFrmOfertas", {perm::kOffers});
    ofertas.separatorBefore = true;
    modules.addChildAction(ofertas, [](core::AppContext& ctx) { return new TFrmOfertas(ctx); });
    // From here on the screens have no menu or ribbon entry; other code reaches them by the class
    // name given, so that text must match what callers ask for.
    modules.screens.addModal(QStringLiteral("TFrmPublicidadRecargas"),
                             [](core::AppContext& ctx) { ctx.dialogs().get<TFrmPublicidadRecargas>().exec(); });
    // The request is handed on to the dialog unchanged, and so it is for the three pick screens
    // that follow.
    modules.screens.addPick(QStringLiteral("TFrmBuscaProductos"),
                            [](core::AppContext& ctx, const core::PickRequest& request) {
                                ctx.dialogs().get<TFrmBuscaProductos>().showFor(request);
                            });
    modules.screens.addPick(QStringLiteral("TFrmBuscaClientes"),
                            [](core::AppContext& ctx, const core::PickRequest& request) {
                                ctx.dialogs().get<TFrmBuscaClientes>().showFor(request);
                            });
    modules.screens.addPick(QStringLiteral("TFrmBuscaVendedores"),
                            [](core::AppContext& ctx, const core::PickRequest& request) {
                                ctx.dialogs().get<TFrmBuscaVendedores>().showFor(request);
                            });
    modules.screens.addPick(QStringLiteral("TFrmDescuentos"),
                            [](core::AppContext& ctx, const core::PickRequest& request) {
                                ctx.dialogs().get<TFrmDescuentos>().showFor(request);
                            });
}

}  // namespace morva::sales
