#include "pos/aftersales/AfterSalesModule.h"

#include "pos/aftersales/AfterSalesService.h"
#include "pos/aftersales/cancel/Cancelaciones.h"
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
#include "pos/core/ActionTable.h"
#include "pos/core/MainWindow.h"
#include "pos/core/ModuleRegistry.h"

namespace morva::aftersales {

void registerAfterSalesModule(core::ModuleRegistry& modules) {
    modules.screens.addChild(QStringLiteral("TFrmCorteDeCaja"),
                             [](core::AppContext& ctx) { return new TFrmCorteDeCaja(ctx); });
    modules.screens.addModal(QStringLiteral("TFrmCancelaciones"), [](core::AppContext& ctx) {
        TFrmCancelaciones cancelaciones(ctx);
        cancelaciones.exec();
    });
    modules.screens.addChild(QStringLiteral("TFrmCambios"), [](core::AppContext& ctx) { return new TFrmCambios(ctx); });
    modules.screens.addChild(QStringLiteral("TFrmCredito"), [](core::AppContext& ctx) { return new TFrmCredito(ctx); });
    modules.screens.addChild(QStringLiteral("TFrmConfRecargasyServicios"),
                             [](core::AppContext& ctx) { return new topups::TFrmConfRecargasyServicios(ctx); });
    modules.screens.addChild(QStringLiteral("TFrmApartados"),
                             [](core::AppContext& ctx) { return new TFrmApartados(ctx); });
    modules.screens.addChild(QStringLiteral("TFrmEntregaMercancia"),
                             [](core::AppContext& ctx) { return new TFrmEntregaMercancia(ctx); });
    modules.screens.addChild(QStringLiteral("TFrmSeguimientoCot"),
                             [](core::AppContext& ctx) { return new TFrmSeguimientoCot(ctx); });
    modules.screens.addChild(QStringLiteral("TFrmOrdenesDeTrabajo"),
                             [](core::AppContext& ctx) { return new TFrmOrdenesDeTrabajo(ctx); });
    modules.screens.addModal(QStringLiteral("TFrmCamposOrdenDeTrabajo"), [](core::AppContext& ctx) {
        TFrmCamposOrdenDeTrabajo dialog(ctx);
        dialog.exec();
    });
    modules.screens.addChild(QStringLiteral("TFrmMonederoElectronico"),
                             [](core::AppContext& ctx) { return new TFrmMonederoElectronico(ctx); });
    modules.screens.addChild(QStringLiteral("TFrmMercadotecnia"),
                             [](core::AppContext& ctx) { return new TFrmMercadotecnia(ctx); });
    modules.screens.addChild(QStringLiteral("TFrmCorreoMasivo"),
                             [](core::AppContext& ctx) { return new TFrmCorreoMasivo(ctx); });
    // The payment cancellation works through a credit window made for it.
    modules.addSpecialAction(QStringLiteral("AcCancelacionPagos"), [](core::MainWindow& main, const core::ActionDef&) {
        if (auto* credito = qobject_cast<TFrmCredito*>(
                main.openScreen(QStringLiteral("TFrmCredito"), QStringLiteral("Control de Crédito"))))
            credito->BitBtn6Click();
    });
    modules.afterSales = [](core::AppContext& ctx, core::MainWindow& main) {
        return std::make_unique<AfterSalesService>(ctx, main);
    };
    // The top-up catalogue is refreshed at every start, before the login.
    modules.addStartupStep(QString::fromUtf8(topups::texts::kCarriersAtStart),
                           [](core::AppContext& ctx) { topups::CargarProductosyProveedores(ctx, 1, nullptr); });
}

}  // namespace morva::aftersales
