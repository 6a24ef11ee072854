/*
 * Registers the goods screens as ribbon buttons and menu entries. Each registration pairs a
 * description of the entry, with its caption, form class name and permissions, with a factory that
 * builds the screen when it is called. Purchase and stock screens add further entries through
 * their own functions, on the same registry. At the end the registry receives a factory for
 * GoodsCatalogue, through which a product's picture can be opened without knowing the window that
 * shows it.
 */
#include "pos/goods/GoodsModule.h"

#include "pos/core/AppContext.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/core/PermissionModules.h"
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

namespace perm = core::permission;

void registerGoodsModule(core::ModuleRegistry& modules) {
    namespace page = core::ribbon_page;
    using core::menuEntry;
    using core::ribbonButton;
    // SingleInstance is passed for purchases, families and suppliers; the other registrations in
    // this function leave it out.
    modules.addChildAction(
        ribbonButton(page::kInventarios, "Movimientos", 110, "AcCompras", "Captura de Compras", "TFrmCompras",
                     {perm::kPurchasesAndStock}),
        [](core::AppContext& ctx) { return new TFrmCompras(ctx); }, core::SingleInstance{});
    // The factory captures nothing and takes the context as its argument, so it can be kept after
    // this function has returned. It gives back a new window without a parent, which the caller
    // takes over.
    modules.addChildAction(ribbonButton(page::kInventarios, "Catálogos", 210, "AcProductos", "Productos",
                                        "TFrmProductos", {perm::kProducts}),
                           [](core::AppContext& ctx) { return new TFrmProductos(ctx); });
    // The form class is named twice, as text in the entry and as the type in the factory. The
    // compiler does not compare the two, so renaming a class means changing both.
    modules.addChildAction(
        ribbonButton(page::kInventarios, "Catálogos", 220, "AcFamiliasyCategorias", "Familias", "TFrmFamilias",
                     {perm::kFamilies}),
        [](core::AppContext& ctx) { return new TFrmFamilias(ctx); }, core::SingleInstance{});
    modules.addChildAction(
        ribbonButton(page::kInventarios, "Catálogos", 230, "AcProveedores", "Proveedores", "TFrmProveedores",
                     {perm::kSuppliers}),
        [](core::AppContext& ctx) { return new TFrmProveedores(ctx); }, core::SingleInstance{});
    modules.addChildAction(ribbonButton(page::kInventarios, "Catálogos", 240, "AcCatMermas", "Motivos Mermas",
                                        "TFrmMotivosMermas", {perm::kShrinkageReasons}),
                           [](core::AppContext& ctx) { return new TFrmMotivosMermas(ctx); });
    registerPurchaseScreens(modules);
    registerStockScreens(modules);
    // The production entries all list kProduction, and all but Producto Terminado add a second
    // permission for their own screen.
    modules.addChildAction(ribbonButton(page::kProduccion, "Módulos", 110, "AcOrdenProduccion", "Orden de Producción",
                                        "TFrmOrdenProduccion", {perm::kProduction, perm::kProductionOrders}),
                           [](core::AppContext& ctx) { return new TFrmOrdenProduccion(ctx); });
    // This screen is built without the context; the factory still takes the parameter, unnamed, to
    // keep the same signature as the others.
    modules.addChildAction(ribbonButton(page::kProduccion, "Módulos", 120, "AcProductoTerminado", "Producto Terminado",
                                        "TFrmProductoTerminado", {perm::kProduction}),
                           [](core::AppContext&) { return new TFrmProductoTerminado; });
    modules.addChildAction(
        ribbonButton(page::kProduccion, "Catálogos", 210, "AcAsignacionMateriales", "Asignación de Materiales",
                     "TFrmAsignacionMateriales", {perm::kProduction, perm::kMaterialAssignment}),
        [](core::AppContext& ctx) { return new TFrmAsignacionMateriales(ctx); });
    modules.addChildAction(ribbonButton(page::kProduccion, "Catálogos", 220, "AcMateriales", "Materiales",
                                        "TFrmCatMateriales", {perm::kProduction, perm::kMaterials}),
                           [](core::AppContext& ctx) { return new TFrmCatMateriales(ctx); });
    modules.addChildAction(
        ribbonButton(page::kProduccion, "Catálogos", 230, "AcCatCategoriasMateriales", "Categorías Materiales",
                     "TFrmCategMateriales", {perm::kProduction, perm::kMaterialCategories}),
        [](core::AppContext& ctx) { return new TFrmCategMateriales(ctx); });
    // A menu entry names a parent action, here AcConfiguraciones, where a ribbon button names a
    // page and a group.
    modules.addChildAction(
        menuEntry("AcConfiguraciones", 30, "AcSucursales", "Sucursales", "TFrmSucursales", {perm::kBranches}),
        [](core::AppContext& ctx) { return new TFrmSucursales(ctx); });
    modules.addChildAction(
        menuEntry("AcConfiguraciones", 40, "AcAlmacenes", "Almacenes", "TFrmAlmacenes", {perm::kWarehouses}),
        [](core::AppContext& ctx) { return new TFrmAlmacenes(ctx); });
    modules.addChildAction(menuEntry("AcHerramientas", 10, "AcEtCodigosBarras", "Etiquetas de Código de Barras",
                                     "TFrmRepEtiquetasCB", {perm::kBarcodeLabels}),
                           [](core::AppContext& ctx) { return new TFrmRepEtiquetasCB(ctx); });
    // This action name has no Ac in front, unlike the others here, so code that looks it up must
    // use it exactly as written.
    modules.addChildAction(menuEntry("AcHerramientas", 40, "PreciosMasivos", "Cambio Masivo de Precios",
                                     "TFrmPreciosMasivos", {perm::kMassPriceChange}),
                           [](core::AppContext& ctx) { return new TFrmPreciosMasivos(ctx); });
    // This is an assignment and not an addition, so a later one would replace this factory. The
    // main window is part of the signature but is not used.
    modules.catalogue = [](core::AppContext& ctx, core::MainWindow&) -> std::unique_ptr<core::Catalogue> {
        return std::make_unique<GoodsCatalogue>(ctx);
    };
}

// A file that does not load still opens a window, with the notice in place of the picture.
void GoodsCatalogue::showProductPicture(const QString& file) { showPictureWindow(ctx_, file); }

}  // namespace morva::goods
