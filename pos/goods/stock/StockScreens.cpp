#include "pos/goods/stock/StockScreens.h"

#include "pos/core/ModuleRegistry.h"
#include "pos/goods/stock/HistTraspasos.h"
#include "pos/goods/stock/InventarioFisico.h"
#include "pos/goods/stock/QuickPRod.h"
#include "pos/goods/stock/TraspasoAlmacenes.h"
#include "pos/goods/stock/TraspasoProductos.h"

namespace morva::goods {

void registerStockScreens(core::ModuleRegistry& modules) {
    namespace page = core::ribbon_page;
    using core::ribbonButton;
    modules.addChildAction(
        ribbonButton(page::kVentas, "Caja", 180, "AcHistTraspasos", "Historial Traspasos", "TFrmHistTraspasos", {92}),
        [](core::AppContext& ctx) { return new TFrmHistTraspasos(ctx); });
    modules.addChildAction(ribbonButton(page::kInventarios, "Movimientos", 130, "AcInventarioFisico",
                                        "Inventario Físico", "TFrmInventarioFisico", {163}),
                           [](core::AppContext& ctx) { return new TFrmInventarioFisico(ctx); });
    modules.addChildAction(
        ribbonButton(page::kInventarios, "Movimientos", 160, "AcAjustes", "Ajustes", "TFrmQuickPRod", {44}),
        [](core::AppContext& ctx) { return new TFrmQuickPRod(ctx); });
    modules.addChildAction(ribbonButton(page::kInventarios, "Movimientos", 170, "AcTraspasoAlmacenes",
                                        "Traspasos Almacenes", "TFrmTraspasoAlmacenes", {107}),
                           [](core::AppContext& ctx) { return new TFrmTraspasoAlmacenes(ctx); });
    modules.addChildAction(ribbonButton(page::kInventarios, "Movimientos", 190, "AcTraspasosProds",
                                        "Traspaso entre Productos", "TFrmTraspasoProductos", {200}),
                           [](core::AppContext& ctx) { return new TFrmTraspasoProductos(ctx); });
}

}  // namespace morva::goods
