#include "pos/goods/stock/StockScreens.h"

#include "pos/core/ScreenCatalog.h"
#include "pos/goods/stock/HistTraspasos.h"
#include "pos/goods/stock/InventarioFisico.h"
#include "pos/goods/stock/QuickPRod.h"
#include "pos/goods/stock/TraspasoAlmacenes.h"
#include "pos/goods/stock/TraspasoProductos.h"

namespace morva::goods {

void registerStockScreens(core::ScreenCatalog& screens) {
    screens.addChild(QStringLiteral("TFrmQuickPRod"), [](core::AppContext& ctx) { return new TFrmQuickPRod(ctx); });
    screens.addChild(QStringLiteral("TFrmTraspasoProductos"),
                     [](core::AppContext& ctx) { return new TFrmTraspasoProductos(ctx); });
    screens.addChild(QStringLiteral("TFrmTraspasoAlmacenes"),
                     [](core::AppContext& ctx) { return new TFrmTraspasoAlmacenes(ctx); });
    screens.addChild(QStringLiteral("TFrmInventarioFisico"),
                     [](core::AppContext& ctx) { return new TFrmInventarioFisico(ctx); });
    screens.addChild(QStringLiteral("TFrmHistTraspasos"),
                     [](core::AppContext& ctx) { return new TFrmHistTraspasos(ctx); });
}

}  // namespace morva::goods
