/*
 * Connects the after-sales screens to the application by filling the module registry with actions
 * and factories. Nothing is opened here: each lambda builds its window, dialog or service when it
 * is called with the application context. Child windows are returned as new objects, modal dialogs
 * live on the stack until they close, and one action drives another screen instead of having its
 * own factory. Besides the visible entries it registers a screen without a menu entry, the service
 * factory and a step for program start.
 */
#include "pos/aftersales/AfterSalesModule.h"

#include "pos/aftersales/AfterSalesService.h"
#include "pos/aftersales/cancel/Cancelaciones.h"
#include "pos/aftersales/cashcut/CashCutService.h"
#include "pos/aftersales/cashcut/CorteDeCaja.h"
#include "pos/aftersales/credit/Credito.h"
#include "pos/aftersales/deliveries/EntregaMercancia.h"
#include "pos/aftersales/exchange/Cambios.h"
#include "pos/aftersales/layaways/Apartados.h"
#include "pos/aftersales/mail/CorreoMasivo.h"
#include "pos/aftersales/quotes/SeguimientoCot.h"
#include "pos/aftersales/topups/CatalogueDownload.h"
#include "pos/aftersales/topups/ConfRecargasyServicios.h"
#include "pos/aftersales/topups/TopUpTexts.h"
#include "pos/aftersales/wallet/Mercadotecnia.h"
#include "pos/aftersales/wallet/MonederoElectronico.h"
#include "pos/aftersales/workorders/CamposOrdenDeTrabajo.h"
#include "pos/aftersales/workorders/OrdenesDeTrabajo.h"
#include "pos/core/MainWindow.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/core/PermissionModules.h"

namespace morva::aftersales {

// Class names such as TFrmCredito are passed as plain strings and serve as keys for opening
// screens, so the compiler cannot catch a misspelt one. Each factory hands over a raw pointer and
// keeps no copy, so the caller decides how long the window lives.
void registerAfterSalesModule(core::ModuleRegistry& modules) {
    namespace perm = core::permission;
    namespace page = core::ribbon_page;
    using core::menuEntry;
    using core::ribbonButton;
    modules.addChildAction(ribbonButton(page::kVentas, "Caja", 120, "AcEntregaMercancia", "Entrega de Mercancía",
                                        "TFrmEntregaMercancia", {perm::kDeliveries}),
                           [](core::AppContext& ctx) { return new TFrmEntregaMercancia(ctx); });
    // The cancellations use the sales screen's parts: one is opened first when none is.
    core::ActionDef cancellations = ribbonButton(page::kVentas, "Caja", 130, "AcCancelacionventas", "Cancelaciones",
                                                 "TFrmCancelaciones", {perm::kCancellations});
    // Must be set before the definition is passed on in the next statement, because the
    // registration takes the definition as it stands then.
    cancellations.opensFirst = QStringLiteral("TFrmVentas");
    // exec() blocks until the dialog is closed, and the dialog is destroyed on leaving the lambda,
    // so nothing may keep a pointer to it.
    modules.addModalAction(cancellations, [](core::AppContext& ctx) {
        TFrmCancelaciones cancelaciones(ctx);
        cancelaciones.exec();
    });
    modules.addChildAction(ribbonButton(page::kVentas, "Caja", 150, "Cambios", "Cambios de Mercancía", "TFrmCambios",
                                        {perm::kGoodsExchange}),
                           [](core::AppContext& ctx) { return new TFrmCambios(ctx); });
    // The extra argument limits the cash cut to one open window and carries a text for that case.
    // The top-up settings further down use the same limit with an empty initialiser, so they
    // supply no text of their own.
    modules.addChildAction(
        ribbonButton(page::kVentas, "Caja", 170, "AcCorteCaja", "Corte de Caja", "TFrmCorteDeCaja", {perm::kCashCut}),
        [](core::AppContext& ctx) { return new TFrmCorteDeCaja(ctx); }, core::SingleInstance{kCorteAbierto});
    // The payment cancellation below opens this screen by the same class name and title, so a
    // change to either must be made in both places.
    modules.addChildAction(ribbonButton(page::kVentas, "Crédito y Apartados", 310, "AcControlDeCredito",
                                        "Control de Crédito", "TFrmCredito", {perm::kCreditControl}),
                           [](core::AppContext& ctx) { return new TFrmCredito(ctx); });
    modules.addChildAction(ribbonButton(page::kVentas, "Crédito y Apartados", 320, "AcApartados", "Apartados",
                                        "TFrmApartados", {perm::kLayaway}),
                           [](core::AppContext& ctx) { return new TFrmApartados(ctx); });
    modules.addChildAction(ribbonButton(page::kVentas, "Crédito y Apartados", 330, "AcOrdenesDeTrabajo",
                                        "Órdenes de Trabajo", "TFrmOrdenesDeTrabajo", {perm::kWorkOrders}),
                           [](core::AppContext& ctx) { return new TFrmOrdenesDeTrabajo(ctx); });
    // The payment cancellation works through a credit window made for it.
    modules.addSpecialAction(
        ribbonButton(page::kVentas, "Crédito y Apartados", 340, "AcCancelacionPagos", "Cancelaciones",
                     "TFrmCancelacionesCredito", {14, perm::kPaymentCancellation}),
        [](core::MainWindow& main, const core::ActionDef&) {
            // The cast yields null when no screen was opened or it is of another class, and the
            // click is then skipped, so the action ends without doing anything. Otherwise the
            // window's own button handler runs, which keeps the cancellation logic in the credit
            // screen.
            if (auto* credito = qobject_cast<TFrmCredito*>(
                    main.openScreen(QStringLiteral("TFrmCredito"), QStringLiteral("Control de Crédito"))))
                credito->BitBtn6Click();
        });
    modules.addChildAction(
        menuEntry("", 30, "AcConfRecargasyServicios", "Recargas y Servicios", "TFrmConfRecargasyServicios",
                  {perm::kTopUpSettings}),
        [](core::AppContext& ctx) { return new topups::TFrmConfRecargasyServicios(ctx); }, core::SingleInstance{});
    modules.addChildAction(menuEntry("AcConfiguraciones", 60, "AcMonedero", "Monedero Electrónico",
                                     "TFrmMonederoElectronico", {perm::kWalletSettings}),
                           [](core::AppContext& ctx) { return new TFrmMonederoElectronico(ctx); });
    modules.addChildAction(
        menuEntry("AcConfiguraciones", 70, "AcMercadotecnia", "Mercadotecnia", "TFrmMercadotecnia", {perm::kMarketing}),
        [](core::AppContext& ctx) { return new TFrmMercadotecnia(ctx); });
    modules.addModalAction(menuEntry("AcConfiguraciones", 90, "AcCamposOrdenes", "Campos Órdenes de Trabajo",
                                     "TFrmCamposOrdenDeTrabajo", {perm::kWorkOrderFields}),
                           [](core::AppContext& ctx) {
                               // A local object like the cancellations dialog: it is built afresh
                               // for each call and gone once exec() returns.
                               TFrmCamposOrdenDeTrabajo dialog(ctx);
                               dialog.exec();
                           });
    modules.addChildAction(
        menuEntry("AcHerramientas", 20, "AcCorreoMasivo", "Correo Masivo", "TFrmCorreoMasivo", {perm::kMassMail}),
        [](core::AppContext& ctx) { return new TFrmCorreoMasivo(ctx); });
    // Registered with the screens directly, without a ribbon button or menu entry, so it is
    // reached by its class name from other code.
    modules.screens.addChild(QStringLiteral("TFrmSeguimientoCot"),
                             [](core::AppContext& ctx) { return new TFrmSeguimientoCot(ctx); });
    // This is a single slot, not a list: a later assignment would replace this factory. The
    // unique_ptr passes ownership of the service to the caller, while the service is given
    // references to the context and main window, which must outlive it if it keeps them.
    modules.afterSales = [](core::AppContext& ctx, core::MainWindow& main) {
        return std::make_unique<AfterSalesService>(ctx, main);
    };
    // The top-up catalogue is refreshed at every start, before the login.
    modules.addStartupStep(QString::fromUtf8(topups::texts::kCarriersAtStart),
                           [](core::AppContext& ctx) { topups::CargarProductosyProveedores(ctx, 1, nullptr); });
}

}  // namespace morva::aftersales
