/*
 * Registers the finance screens with the module registry, each with its place in the ribbon or
 * menu, its caption and its permissions. Most go through addScreen; the liabilities window brings
 * its own factory instead. The registry also receives a factory for a small service through which
 * other screens can have an open liabilities window read its lists again.
 */
#include "pos/reports/finance/FinanceScreens.h"

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/core/PermissionModules.h"
#include "pos/reports/ReportActions.h"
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

namespace perm = core::permission;

namespace {

// A bank deposit of the sales screen shows in an open finance window.
class FinanceRefresh : public core::Reports {
public:
    // Keeps only a reference, so the main window must outlive this object.
    explicit FinanceRefresh(core::MainWindow& main) : main_(main) {}
    void refreshFinance() override {
        // The text is the object name that TFrmFinanzas gives itself in its constructor, so the
        // two must change together. qobject_cast gives null when there is no such window or it is
        // of another class, and the call then does nothing.
        if (auto* finanzas = qobject_cast<TFrmFinanzas*>(main_.findScreen(QStringLiteral("FrmFinanzas"))))
            finanzas->refresh();
    }

private:
    core::MainWindow& main_;
};

}  // namespace

void registerFinanceScreens(core::ModuleRegistry& modules) {
    namespace page = core::ribbon_page;
    using core::ribbonButton;
    addScreen<TFrmPlazos>(modules, ribbonButton(page::kVentas, "Crédito y Apartados", 350, "Plazos", "Plazos",
                                                "TFrmPlazos", {perm::kCreditControl, perm::kPaymentTerms}));
    // This and the other addScreen entries of the finance page list kFinance beside the screen's
    // own permission. The class name is given twice, as template argument and as text, so a
    // renamed screen needs both changed.
    addScreen<TFrmEgresos>(
        modules, ribbonButton(page::kFinanzas, "Movimientos", 110, "AcEgresos", "Egresos/Otros Ingresos", "TFrmEgresos",
                              {perm::kFinance, perm::kExpenses}));
    addScreen<TFrmCategoriasFinanzas>(
        modules, ribbonButton(page::kFinanzas, "Movimientos", 120, "AcCategoriasfinanzas", "Categorías",
                              "TFrmCategoriasFinanzas", {perm::kFinance, perm::kFinanceCategories}));
    addScreen<TFrmMovCuentas>(
        modules, ribbonButton(page::kFinanzas, "Bancos", 210, "AcMovimientosCuentas", "Movimientos Cuentas",
                              "TFrmMovCuentas", {perm::kFinance, perm::kAccountMoves}));
    addScreen<TFrmChequesPre>(
        modules, ribbonButton(page::kFinanzas, "Bancos", 220, "AcChequesPre", "Cheques Prefechados", "TFrmChequesPre",
                              {perm::kFinance, perm::kPostdatedCheques}));
    addScreen<TFrmCuentasBancos>(modules, ribbonButton(page::kFinanzas, "Bancos", 230, "AcCuentas", "Cuentas",
                                                       "TFrmCuentasBancos", {perm::kFinance, perm::kBankAccounts}));
    addScreen<TFrmActivos>(modules, ribbonButton(page::kFinanzas, "Activos", 310, "AcCatalogoActivos", "Catálogo",
                                                 "TFrmActivos", {perm::kFinance, perm::kAssets}));
    // The factory creates the window without a parent, so its caller has to take ownership. The
    // SingleInstance tag fits FinanceRefresh, which looks up one window by name.
    modules.addChildAction(
        ribbonButton(page::kFinanzas, "Pasivos", 410, "AcPasivos", "Pasivos", "TFrmFinanzas",
                     {51, core::permission::kLiabilityMoves}),
        [](core::AppContext& ctx) { return new TFrmFinanzas(ctx); }, core::SingleInstance{});
    addScreen<TFrmExportaVentas>(modules, report("AcReportesVentas", 190, "AcExportarVentas", "Exportar Ventas",
                                                 "TFrmExportaVentas", perm::kSalesExport));
    addScreen<TFrmTipoDeCambio>(modules, core::menuEntry("AcConfiguraciones", 80, "AcTipoDeCambio", "Tipo de Cambio",
                                                         "TFrmTipoDeCambio", {perm::kExchangeRate}));
    // Assigning replaces a factory set earlier. The service needs just the main window, so the
    // context goes unused.
    modules.reports = [](core::AppContext&, core::MainWindow& main) { return std::make_unique<FinanceRefresh>(main); };
}

}  // namespace morva::reports
