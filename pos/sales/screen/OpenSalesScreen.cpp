/*
 * Finds the sales screen by name in the main window, giving null without a main window or when the
 * screen has another type.
 */
#include "pos/sales/screen/OpenSalesScreen.h"

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/sales/screen/Ventas.h"

namespace morva::sales {

TFrmVentas* openSalesScreen(core::AppContext& ctx) {
    if (!ctx.mainWindow()) return nullptr;
    return qobject_cast<TFrmVentas*>(ctx.mainWindow()->findScreen(QStringLiteral("FrmVentas")));
}

}  // namespace morva::sales
