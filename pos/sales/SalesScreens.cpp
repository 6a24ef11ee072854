/*
 * Fills the screen catalog with a factory for the sales screen and an action that opens the
 * withdrawal dialog. That action looks up the sales window first and hands the dialog a callback
 * to its ChecaEfectivo.
 */
#include "pos/sales/SalesScreens.h"

#include <QApplication>
#include <QMdiSubWindow>

#include "pos/core/AppContext.h"
#include "pos/core/Principal.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/ScreenCatalog.h"
#include "pos/sales/Retiros.h"
#include "pos/sales/Ventas.h"

namespace morva::sales {

namespace {

// The sales window the cashier is working in, if any.
TFrmVentas* currentSalesScreen() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<core::TFrmPrincipal*>(top)) {
            // An active sales window wins; the search by name is the fallback when another screen
            // is in front.
            if (QMdiSubWindow* active = main->mdiArea()->activeSubWindow())
                if (auto* ventas = qobject_cast<TFrmVentas*>(active->widget())) return ventas;
            if (QMdiSubWindow* window = main->findChildScreen(QStringLiteral("FrmVentas")))
                return qobject_cast<TFrmVentas*>(window->widget());
        }
    return nullptr;
}

}  // namespace

void registerSalesScreens(core::ScreenCatalog& screens) {
    screens.addChild(QStringLiteral("TFrmVentas"), [](core::AppContext& ctx) { return new TFrmVentas(ctx); });
    screens.addModal(QStringLiteral("TFrmRetiros"), [](core::AppContext& ctx) {
        QPointer<TFrmVentas> ventas = currentSalesScreen();
        // QPointer turns null if the window is destroyed before the callback runs, which then does
        // nothing.
        ctx.dialogs.get<TFrmRetiros>().showFor([ventas] {
            if (ventas) ventas->ChecaEfectivo();
        });
    });
}

}  // namespace morva::sales
