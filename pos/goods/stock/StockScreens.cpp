/*
 * Puts the stock screens on the ribbon, one on the sales page and four on the inventory page. Each
 * entry ties a button, with its caption, form name and required permission, to a function that
 * creates the form. No form is built during registration; the function receives the application
 * context when it is called.
 */
#include "pos/goods/stock/StockScreens.h"

#include "pos/core/ModuleRegistry.h"
#include "pos/core/PermissionModules.h"
#include "pos/goods/stock/HistTraspasos.h"
#include "pos/goods/stock/InventarioFisico.h"
#include "pos/goods/stock/QuickPRod.h"
#include "pos/goods/stock/TraspasoAlmacenes.h"
#include "pos/goods/stock/TraspasoProductos.h"

namespace morva::goods {

namespace perm = core::permission;

// The functions capture nothing, so they may be kept after this call has returned.
void registerStockScreens(core::ModuleRegistry& modules) {
    namespace page = core::ribbon_page;
    using core::ribbonButton;
    // The form name is given as text and again as the class in the function, so a rename has to
    // change both.
    modules.addChildAction(ribbonButton(page::kVentas, "Caja", 180, "AcHistTraspasos", "Historial Traspasos",
                                        "TFrmHistTraspasos", {perm::kTransferHistory}),
                           [](core::AppContext& ctx) { return new TFrmHistTraspasos(ctx); });
    modules.addChildAction(ribbonButton(page::kInventarios, "Movimientos", 130, "AcInventarioFisico",
                                        "Inventario Físico", "TFrmInventarioFisico", {perm::kPhysicalCount}),
                           [](core::AppContext& ctx) { return new TFrmInventarioFisico(ctx); });
    // The button captioned "Ajustes" opens the quick grid, which is where adjustments are entered.
    modules.addChildAction(ribbonButton(page::kInventarios, "Movimientos", 160, "AcAjustes", "Ajustes", "TFrmQuickPRod",
                                        {perm::kStockAdjustments}),
                           [](core::AppContext& ctx) { return new TFrmQuickPRod(ctx); });
    modules.addChildAction(ribbonButton(page::kInventarios, "Movimientos", 170, "AcTraspasoAlmacenes",
                                        "Traspasos Almacenes", "TFrmTraspasoAlmacenes", {perm::kWarehouseTransfers}),
                           [](core::AppContext& ctx) { return new TFrmTraspasoAlmacenes(ctx); });
    // Has a permission of its own, so the right to move stock between warehouses does not open it.
    modules.addChildAction(ribbonButton(page::kInventarios, "Movimientos", 190, "AcTraspasosProds",
                                        "Traspaso entre Productos", "TFrmTraspasoProductos", {perm::kProductTransfers}),
                           [](core::AppContext& ctx) { return new TFrmTraspasoProductos(ctx); });
}

}  // namespace morva::goods
