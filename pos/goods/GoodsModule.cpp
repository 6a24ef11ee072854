#include "pos/goods/GoodsModule.h"

#include "pos/core/AppContext.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/goods/CatalogueScreens.h"
#include "pos/goods/Fotografia.h"
#include "pos/goods/Productos.h"
#include "pos/goods/labels/RepEtiquetasCB.h"
#include "pos/goods/prices/PreciosMasivos.h"
#include "pos/goods/production/AsignacionMateriales.h"
#include "pos/goods/production/CatMateriales.h"
#include "pos/goods/production/CategMateriales.h"
#include "pos/goods/production/OrdenProduccion.h"
#include "pos/goods/production/ProductoTerminado.h"
#include "pos/goods/purchases/Compras.h"
#include "pos/goods/purchases/PurchaseScreens.h"
#include "pos/goods/stock/StockScreens.h"

namespace morva::goods {

void registerGoodsModule(core::ModuleRegistry& modules) {
    core::ScreenCatalog& screens = modules.screens;
    screens.addChild(QStringLiteral("TFrmProductos"), [](core::AppContext& ctx) { return new TFrmProductos(ctx); });
    screens.addChild(QStringLiteral("TFrmFamilias"), [](core::AppContext& ctx) { return new TFrmFamilias(ctx); });
    screens.addChild(QStringLiteral("TFrmProveedores"), [](core::AppContext& ctx) { return new TFrmProveedores(ctx); });
    screens.addChild(QStringLiteral("TFrmAlmacenes"), [](core::AppContext& ctx) { return new TFrmAlmacenes(ctx); });
    screens.addChild(QStringLiteral("TFrmSucursales"), [](core::AppContext& ctx) { return new TFrmSucursales(ctx); });
    screens.addChild(QStringLiteral("TFrmCompras"), [](core::AppContext& ctx) { return new TFrmCompras(ctx); });
    screens.addChild(QStringLiteral("TFrmMotivosMermas"),
                     [](core::AppContext& ctx) { return new TFrmMotivosMermas(ctx); });
    registerPurchaseScreens(modules);
    registerStockScreens(screens);
    screens.addChild(QStringLiteral("TFrmCatMateriales"),
                     [](core::AppContext& ctx) { return new TFrmCatMateriales(ctx); });
    screens.addChild(QStringLiteral("TFrmCategMateriales"),
                     [](core::AppContext& ctx) { return new TFrmCategMateriales(ctx); });
    screens.addChild(QStringLiteral("TFrmAsignacionMateriales"),
                     [](core::AppContext& ctx) { return new TFrmAsignacionMateriales(ctx); });
    screens.addChild(QStringLiteral("TFrmOrdenProduccion"),
                     [](core::AppContext& ctx) { return new TFrmOrdenProduccion(ctx); });
    screens.addChild(QStringLiteral("TFrmProductoTerminado"),
                     [](core::AppContext&) { return new TFrmProductoTerminado; });
    screens.addChild(QStringLiteral("TFrmPreciosMasivos"),
                     [](core::AppContext& ctx) { return new TFrmPreciosMasivos(ctx); });
    screens.addChild(QStringLiteral("TFrmRepEtiquetasCB"),
                     [](core::AppContext& ctx) { return new TFrmRepEtiquetasCB(ctx); });
    modules.catalogue = [](core::AppContext& ctx, core::MainWindow&) -> std::unique_ptr<core::Catalogue> {
        return std::make_unique<GoodsCatalogue>(ctx);
    };
}

void GoodsCatalogue::showProductPicture(const QString& file) { showPictureWindow(ctx_, file); }

}  // namespace morva::goods
