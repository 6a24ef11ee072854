#include "pos/reports/finance/FinanceScreens.h"

#include "pos/core/AppContext.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/reports/finance/CategoriasFinanzas.h"
#include "pos/reports/finance/CuentasBancos.h"
#include "pos/reports/finance/ExportaVentas.h"
#include "pos/reports/finance/Plazos.h"
#include "pos/reports/finance/TipoDeCambio.h"

namespace morva::reports {

namespace {

template <class Screen>
void add(core::ScreenCatalog& screens, const char* name) {
    screens.addChild(QLatin1String(name), [](core::AppContext& ctx) { return new Screen(ctx); });
}

}  // namespace

void registerFinanceScreens(core::ModuleRegistry& modules) {
    core::ScreenCatalog& screens = modules.screens;
    add<TFrmCategoriasFinanzas>(screens, "TFrmCategoriasFinanzas");
    add<TFrmCuentasBancos>(screens, "TFrmCuentasBancos");
    add<TFrmPlazos>(screens, "TFrmPlazos");
    add<TFrmTipoDeCambio>(screens, "TFrmTipoDeCambio");
    add<TFrmExportaVentas>(screens, "TFrmExportaVentas");
}

}  // namespace morva::reports
