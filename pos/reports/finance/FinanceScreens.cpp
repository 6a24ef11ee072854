#include "pos/reports/finance/FinanceScreens.h"

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/reports/finance/Activos.h"
#include "pos/reports/finance/CategoriasFinanzas.h"
#include "pos/reports/finance/ChequesPre.h"
#include "pos/reports/finance/CuentasBancos.h"
#include "pos/reports/finance/Egresos.h"
#include "pos/reports/finance/ExportaVentas.h"
#include "pos/reports/finance/Finanzas.h"
#include "pos/reports/finance/MovCuentas.h"
#include "pos/reports/finance/Plazos.h"
#include "pos/reports/finance/TipoDeCambio.h"

namespace morva::reports {

namespace {

template <class Screen>
void add(core::ScreenCatalog& screens, const char* name) {
    screens.addChild(QLatin1String(name), [](core::AppContext& ctx) { return new Screen(ctx); });
}

// A bank deposit of the sales screen shows in an open finance window.
class FinanceRefresh : public core::Reports {
public:
    explicit FinanceRefresh(core::MainWindow& main) : main_(main) {}
    void refreshFinance() override {
        if (auto* finanzas = qobject_cast<TFrmFinanzas*>(main_.findScreen(QStringLiteral("FrmFinanzas"))))
            finanzas->refresh();
    }

private:
    core::MainWindow& main_;
};

}  // namespace

void registerFinanceScreens(core::ModuleRegistry& modules) {
    core::ScreenCatalog& screens = modules.screens;
    add<TFrmCategoriasFinanzas>(screens, "TFrmCategoriasFinanzas");
    add<TFrmCuentasBancos>(screens, "TFrmCuentasBancos");
    add<TFrmPlazos>(screens, "TFrmPlazos");
    add<TFrmTipoDeCambio>(screens, "TFrmTipoDeCambio");
    add<TFrmExportaVentas>(screens, "TFrmExportaVentas");
    add<TFrmFinanzas>(screens, "TFrmFinanzas");
    add<TFrmEgresos>(screens, "TFrmEgresos");
    add<TFrmMovCuentas>(screens, "TFrmMovCuentas");
    add<TFrmChequesPre>(screens, "TFrmChequesPre");
    add<TFrmActivos>(screens, "TFrmActivos");
    modules.reports = [](core::AppContext&, core::MainWindow& main) { return std::make_unique<FinanceRefresh>(main); };
}

}  // namespace morva::reports
