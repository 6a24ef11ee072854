/*
 * Fills the module registry with the ribbon drop-downs for reports, the screens beneath them and
 * some tool menu entries. Each group helper first adds its drop-down and then passes that
 * drop-down's name to the reports under it, so one string ties them together. A report entry pairs
 * a screen class with an order number, an action name, a caption, the class name as text and a
 * permission. The lambdas registered here open or build their windows only when they are called
 * later.
 */
#include "pos/reports/ReportsModule.h"

#include "pos/core/AppContext.h"
#include "pos/core/PermissionModules.h"
#include "pos/reports/RangeStockReports.h"
#include "pos/reports/RepComVendedores.h"
#include "pos/reports/RepCompras.h"
#include "pos/reports/RepCorteCajaSimplificado.h"
#include "pos/reports/RepDatosExtras.h"
#include "pos/reports/RepDetalleNotas.h"
#include "pos/reports/RepDiario.h"
#include "pos/reports/RepFlujoEfectivo.h"
#include "pos/reports/RepInventarios.h"
#include "pos/reports/RepPagosCreditos.h"
#include "pos/reports/RepResurtido.h"
#include "pos/reports/RepSaldosClientes.h"
#include "pos/reports/RepSeguimientoCreditos.h"
#include "pos/reports/RepTopVentas.h"
#include "pos/reports/RepTraspasos.h"
#include "pos/reports/RepVentas.h"
#include "pos/reports/RepVentasGananciasCobranza.h"
#include "pos/reports/RepVentasPorCliente.h"
#include "pos/reports/RepVentasProveedor.h"
#include "pos/reports/RepVentasXFamilia.h"
#include "pos/reports/RepVentasXProducto.h"
#include "pos/reports/RepVentasXVendedor.h"
#include "pos/reports/ReportActions.h"
#include "pos/reports/catalogues/DocumentListings.h"
#include "pos/reports/catalogues/RepCatClientes.h"
#include "pos/reports/catalogues/RepCatCompletoProds.h"
#include "pos/reports/catalogues/RepCatalogoProductos.h"
#include "pos/reports/catalogues/RepSeguimientoCot.h"
#include "pos/reports/charts/Grafica.h"
#include "pos/reports/charts/VentasVsCobranza.h"
#include "pos/reports/data/Reiniciacion.h"
#include "pos/reports/diagnosis/Diagnostico.h"
#include "pos/reports/finance/FinanceScreens.h"
#include "pos/reports/imports/Importar.h"
#include "pos/reports/imports/ImportarDB.h"
#include "pos/reports/selection/Reportes.h"

namespace morva::reports {

namespace perm = core::permission;

namespace {

// A drop-down button of the Reportes page.
core::ActionDef dropDown(int order, const char* name, const char* caption, int module) {
    // The button's definition is built first and then given the drop-down mode. `module` goes in
    // as a list of one, since a definition takes a list of permissions, which may also be empty as
    // for the selection actions below.
    return core::withMode(
        core::ribbonButton(core::ribbon_page::kReportes, "Reportes", order, name, caption, "", {module}),
        core::OpenMode::DropDown);
}

// The order numbers run in steps of ten, from 10 for AcVentasDia to 180 for AcRepDatosExtras,
// which leaves room to insert a report without renumbering: 45 would fall between Ventas por
// Cliente and Ventas Vs Cobranza. The template argument and the class name in quotes have to
// change together, because the compiler checks only the first.
void addSalesReports(core::ModuleRegistry& modules) {
    const char* ventas = "AcReportesVentas";
    modules.actions.add(dropDown(110, ventas, "Ventas", perm::kSalesReports));
    addScreen<TFrmRepVentas>(
        modules, report(ventas, 10, "AcVentasDia", "Ventas Por Día", "TFrmRepVentas", perm::kReportSalesByDay));
    // Captioned Ganancias and tied to the profits permission, though its class and action are
    // named for families.
    addScreen<TFrmRepVentasXFamilia>(
        modules, report(ventas, 20, "AcVentasFamilia", "Ganancias", "TFrmRepVentasXFamilia", perm::kReportProfits));
    addScreen<TFrmGrafica>(
        modules, report(ventas, 30, "AcGraficaVentas", "Gráfica de Ventas", "TFrmGrafica", perm::kReportSalesChart));
    addScreen<TFrmRepVentasPorCliente>(modules, report(ventas, 40, "AcVentasCliente", "Ventas por Cliente",
                                                       "TFrmRepVentasPorCliente", perm::kReportSalesByCustomer));
    addScreen<TFrmVentasVsCobranza>(modules, report(ventas, 50, "AcReporteVentasCobranza", "Ventas Vs Cobranza",
                                                    "TFrmVentasVsCobranza", perm::kReportSalesVsCollections));
    addScreen<TFrmRepVentasXVendedor>(modules, report(ventas, 60, "AcVentasVendedor", "Ventas por Vendedor",
                                                      "TFrmRepVentasXVendedor", perm::kReportSalesBySalesperson));
    addScreen<TFrmRepCorteCajaSimplificado>(
        modules, report(ventas, 70, "AcCorteSimplificado", "Corte de Caja Simplificado", "TFrmRepCorteCajaSimplificado",
                        perm::kReportSimpleCashCut));
    addScreen<TRepVentasProveedor>(
        modules, report(ventas, 80, "AcVentasxProveedor", "Ventas/Cotizaciones por Proveedor", "TRepVentasProveedor",
                        perm::kReportSalesBySupplier));
    // Some action names begin with Act and others with Ac, so a name cannot be worked out from its
    // neighbours.
    addScreen<TFrmRepComVendedores>(modules, report(ventas, 90, "ActRepComisionesVendedores", "Comisiones por Vendedor",
                                                    "TFrmRepComVendedores", perm::kReportSalespersonCommissions));
    addScreen<TFrmRepDetalleNotas>(modules, report(ventas, 100, "ActDetalleNotas", "Detalle de Notas y Facturas",
                                                   "TFrmRepDetalleNotas", perm::kReportNoteDetail));
    addScreen<TFrmRepSeguimientoCot>(modules, report(ventas, 110, "AcSegCot", "Seguimiento a Cotizaciones",
                                                     "TFrmRepSeguimientoCot", perm::kReportQuoteFollowUp));
    addScreen<TFrmRepCambios>(modules, report(ventas, 120, "AcRepCambiosMercancia", "Cambios de Mercancía",
                                              "TFrmRepCambios", perm::kReportGoodsExchanges));
    addScreen<TFrmRepRemisiones>(
        modules, report(ventas, 130, "AcRepRemisiones", "Remisiones", "TFrmRepRemisiones", perm::kReportRemissions));
    addScreen<TFrmRepDiario>(modules,
                             report(ventas, 140, "AcRepDiario", "Reporte Diario", "TFrmRepDiario", perm::kReportDaily));
    addScreen<TFrmRepApartados>(
        modules, report(ventas, 150, "AcRepApartados", "Apartados", "TFrmRepApartados", perm::kReportLayaways));
    addScreen<TFrmRepTopVentas>(
        modules, report(ventas, 160, "AcRepTopVentas", "Top Ventas", "TFrmRepTopVentas", perm::kReportTopSales));
    addScreen<TFrmRepVentasGananciasCobranza>(
        modules, report(ventas, 170, "AcRepVentasGananciasCob", "Ventas y Ganancias Respecto a Cobranza",
                        "TFrmRepVentasGananciasCobranza", perm::kReportSalesProfitsCollections));
    addScreen<TFrmRepDatosExtras>(
        modules, report(ventas, 180, "AcRepDatosExtras", "Datos Extras", "TFrmRepDatosExtras", perm::kReportExtraData));
}

// Takes order 120, right after the 110 of the sales button. Its reports start again at 10, because
// their numbers order them under their own button and not across the whole page.
void addStockReports(core::ModuleRegistry& modules) {
    const char* inventarios = "AcReportesInventarios";
    modules.actions.add(dropDown(120, inventarios, "Inventarios", perm::kStockReports));
    addScreen<TFrmRepInventarios>(
        modules, report(inventarios, 10, "AcInventarios", "Existencias", "TFrmRepInventarios", perm::kReportStock));
    // Class and action are named for sales by product, but the caption and the permission are
    // those of the kardex, the product's movements.
    addScreen<TFrmRepVentasXProducto>(modules,
                                      report(inventarios, 20, "AcVentasProducto", "Movimientos por Producto (KARDEX)",
                                             "TFrmRepVentasXProducto", perm::kReportKardex));
    addScreen<TFrmRepResurtido>(modules, report(inventarios, 30, "AcResurtido", "Resurtido de Mercancía",
                                                "TFrmRepResurtido", perm::kReportRestock));
    addScreen<TFrmRepCompras>(
        modules, report(inventarios, 40, "AcRepCompras", "Compras", "TFrmRepCompras", perm::kReportPurchases));
    addScreen<TFrmRepTraspasos>(modules, report(inventarios, 50, "AcReporteTraspasos", "Traspasos", "TFrmRepTraspasos",
                                                perm::kReportTransfers));
    addScreen<TFrmRepMermas>(modules,
                             report(inventarios, 60, "AcRepMermas", "Mermas", "TFrmRepMermas", perm::kReportShrinkage));
    addScreen<TFrmRepCaducidades>(modules, report(inventarios, 70, "AcRepCaducidades", "Caducidades",
                                                  "TFrmRepCaducidades", perm::kReportExpiries));
    addScreen<TFrmRepAjustesPorFecha>(modules, report(inventarios, 80, "AcRepAjustesPorFecha", "Ajustes por Fecha",
                                                      "TFrmRepAjustesPorFecha", perm::kReportAdjustmentsByDate));
}

// Covers the reports of the Finanzas button; registerFinanceScreens is a separate registration,
// called at the end of registerReportsModule.
void addFinanceReports(core::ModuleRegistry& modules) {
    const char* finanzas = "AcReportesFinanzas";
    modules.actions.add(dropDown(130, finanzas, "Finanzas", perm::kFinanceReports));
    addScreen<TFrmRepFlujoEfectivo>(modules, report(finanzas, 10, "AcFlujoDeEfectivo", "Flujo de Efectivo",
                                                    "TFrmRepFlujoEfectivo", perm::kReportCashFlow));
    addScreen<TFrmRepBalanceGeneral>(modules, report(finanzas, 20, "AcBalanceGeneral", "Balance General",
                                                     "TFrmRepBalanceGeneral", perm::kReportBalanceSheet));
    addScreen<TFrmRepSaldosClientes>(modules, report(finanzas, 30, "AcSaldosClientes", "Saldos de Clientes",
                                                     "TFrmRepSaldosClientes", perm::kReportCustomerBalances));
    addScreen<TFrmRepPagosCreditos>(modules, report(finanzas, 40, "ReportePagosCreditos", "Pagos a Créditos",
                                                    "TFrmRepPagosCreditos", perm::kReportCreditPayments));
    // The same caption appears again on AcGraficaDiagnostico in registerReportsModule, but that
    // action opens the report-selection window with number 13, while this one has a screen of its
    // own.
    addScreen<TFrmDiagnostico>(modules, report(finanzas, 50, "AcDiagnostico", "Gráfica de Diagnóstico",
                                               "TFrmDiagnostico", perm::kReportDiagnosisChart));
    addScreen<TFrmRepSeguimientoCreditos>(
        modules, report(finanzas, 60, "AcRepSeguimientoCred", "Seguimiento a Créditos", "TFrmRepSeguimientoCreditos",
                        perm::kReportCreditFollowUp));
}

// Order 150 leaves 140 free for Producción, which registerReportsModule adds directly.
void addCatalogueReports(core::ModuleRegistry& modules) {
    const char* catalogos = "AcReportesCatalogos";
    modules.actions.add(dropDown(150, catalogos, "Catálogos", perm::kCatalogueReports));
    addScreen<TFrmRepCatalogoProductos>(modules, report(catalogos, 10, "AcCatProductos", "Catálogo de Productos",
                                                        "TFrmRepCatalogoProductos", perm::kReportProductCatalogue));
    addScreen<TFrmRepCatClientes>(modules, report(catalogos, 20, "ReporteClientes", "Catálogo de Clientes",
                                                  "TFrmRepCatClientes", perm::kReportCustomerCatalogue));
    addScreen<TFrmRepCatCompletoProds>(modules, report(catalogos, 30, "AcCompletoProds", "Productos para exportación",
                                                       "TFrmRepCatCompletoProds", perm::kReportProductsForExport));
}

}  // namespace

// Adds the drop-downs in the order of their numbers, 110 to 150, and then what hangs from none of
// them: the report-selection window with its actions, the two imports and the data reset.
void registerReportsModule(core::ModuleRegistry& modules) {
    using core::menuEntry;
    addSalesReports(modules);
    addStockReports(modules);
    addFinanceReports(modules);
    modules.actions.add(dropDown(140, "Action2", "Producción", perm::kProductionReports));
    addCatalogueReports(modules);
    // Registered without an action of its own, since several actions share this window and each
    // passes openReportes a different number. SingleInstance asks for one window at a time, and
    // the factory hands the new object to its caller without keeping a pointer to it.
    modules.screens.addChild(
        QStringLiteral("TFrmReportes"), [](core::AppContext& ctx) { return new TFrmReportes(ctx); },
        core::SingleInstance{});
    // The report-selection window's actions: they stay disabled, shown nowhere.
    const struct {
        const char* name;
        const char* caption;
        // The number openReportes receives; it tells the three actions apart, as their class name
        // is the same.
        int reporte;
    } selections[] = {{"AcEtiquetasCabezeras", "Etiquetas de Precios para Cabezeras", 2},
                      {"AcEtPrecioycodigo", "Etiquetas de Precios con Código de Barras", 4},
                      {"AcGraficaDiagnostico", "Gráfica de Diagnóstico", 13}};
    for (const auto& selection : selections) {
        core::ActionDef def = menuEntry("", 0, selection.name, selection.caption, "TFrmReportes", {});
        // Set on the local definition before addSpecialAction receives it, so the action is
        // registered as disabled from the start.
        def.disabled = true;
        // The number is captured by value because the handler can run after this function has
        // returned, when `selections` and the loop's reference into it no longer exist. The
        // ActionDef argument stays unnamed, since the captured number already says which report is
        // wanted.
        modules.addSpecialAction(
            def, [id = selection.reporte](core::MainWindow& main, const core::ActionDef&) { openReportes(main, id); });
    }
    // The two imports and the reset follow one another in the tool menu at 50, 60 and 70, each
    // with its own permission.
    addScreen<TFrmImportar>(modules, menuEntry("AcHerramientas", 50, "AcImportarDatosExcel",
                                               "Importar Datos desde Excel", "TFrmImportar", {perm::kImportExcel}));
    addScreen<TFrmImportarDB>(modules, menuEntry("AcHerramientas", 60, "ImpDB", "Importar Datos desde Basde de Datos",
                                                 "TFrmImportarDB", {perm::kImportDatabase}));
    // The reset runs as a modal dialog and not as a screen, so exec() holds its caller until the
    // dialog closes. The dialog is fetched from the context when the action runs; the lambda
    // therefore owns nothing, and registration does not touch the dialog.
    modules.addModalAction(menuEntry("AcHerramientas", 70, "AcReinicializar", "Reinicializar Datos", "TFrmReiniciacion",
                                     {perm::kDataReset}),
                           [](core::AppContext& ctx) { ctx.dialogs().get<TFrmReiniciacion>().exec(); });
    registerFinanceScreens(modules);
}

}  // namespace morva::reports
