#include "pos/reports/ReportsModule.h"

#include "pos/core/AppContext.h"
#include "pos/core/ModuleRegistry.h"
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

namespace {

template <class Screen>
void add(core::ScreenCatalog& screens, const char* name) {
    screens.addChild(QLatin1String(name), [](core::AppContext& ctx) { return new Screen(ctx); });
}

}  // namespace

void registerReportsModule(core::ModuleRegistry& modules) {
    core::ScreenCatalog& screens = modules.screens;
    add<TRepVentasProveedor>(screens, "TRepVentasProveedor");
    add<TFrmRepVentasXFamilia>(screens, "TFrmRepVentasXFamilia");
    add<TFrmRepVentasXVendedor>(screens, "TFrmRepVentasXVendedor");
    add<TFrmRepComVendedores>(screens, "TFrmRepComVendedores");
    add<TFrmRepVentasPorCliente>(screens, "TFrmRepVentasPorCliente");
    add<TFrmRepCorteCajaSimplificado>(screens, "TFrmRepCorteCajaSimplificado");
    add<TFrmRepDatosExtras>(screens, "TFrmRepDatosExtras");
    add<TFrmRepTopVentas>(screens, "TFrmRepTopVentas");
    add<TFrmRepCompras>(screens, "TFrmRepCompras");
    add<TFrmRepTraspasos>(screens, "TFrmRepTraspasos");
    add<TFrmRepSaldosClientes>(screens, "TFrmRepSaldosClientes");
    add<TFrmRepPagosCreditos>(screens, "TFrmRepPagosCreditos");
    add<TFrmRepSeguimientoCreditos>(screens, "TFrmRepSeguimientoCreditos");
    add<TFrmRepVentasGananciasCobranza>(screens, "TFrmRepVentasGananciasCobranza");
    add<TFrmRepVentas>(screens, "TFrmRepVentas");
    add<TFrmRepDiario>(screens, "TFrmRepDiario");
    add<TFrmRepDetalleNotas>(screens, "TFrmRepDetalleNotas");
    add<TFrmRepVentasXProducto>(screens, "TFrmRepVentasXProducto");
    add<TFrmRepFlujoEfectivo>(screens, "TFrmRepFlujoEfectivo");
    add<TFrmRepBalanceGeneral>(screens, "TFrmRepBalanceGeneral");
    add<TFrmRepInventarios>(screens, "TFrmRepInventarios");
    add<TFrmRepResurtido>(screens, "TFrmRepResurtido");
    add<TFrmRepMermas>(screens, "TFrmRepMermas");
    add<TFrmRepCaducidades>(screens, "TFrmRepCaducidades");
    add<TFrmRepAjustesPorFecha>(screens, "TFrmRepAjustesPorFecha");
    add<TFrmRepCatalogoProductos>(screens, "TFrmRepCatalogoProductos");
    add<TFrmRepCatCompletoProds>(screens, "TFrmRepCatCompletoProds");
    add<TFrmRepCatClientes>(screens, "TFrmRepCatClientes");
    add<TFrmRepRemisiones>(screens, "TFrmRepRemisiones");
    add<TFrmRepApartados>(screens, "TFrmRepApartados");
    add<TFrmRepCambios>(screens, "TFrmRepCambios");
    add<TFrmRepSeguimientoCot>(screens, "TFrmRepSeguimientoCot");
    add<TFrmGrafica>(screens, "TFrmGrafica");
    add<TFrmVentasVsCobranza>(screens, "TFrmVentasVsCobranza");
    add<TFrmDiagnostico>(screens, "TFrmDiagnostico");
    add<TFrmReportes>(screens, "TFrmReportes");
    const std::pair<const char*, int> selections[] = {
        {"AcEtiquetasCabezeras", 2}, {"AcEtPrecioycodigo", 4}, {"AcGraficaDiagnostico", 13}};
    for (const auto& [action, id] : selections)
        modules.addSpecialAction(QLatin1String(action),
                                 [id = id](core::MainWindow& main, const core::ActionDef&) { openReportes(main, id); });
    add<TFrmImportar>(screens, "TFrmImportar");
    add<TFrmImportarDB>(screens, "TFrmImportarDB");
    screens.addModal(QStringLiteral("TFrmReiniciacion"),
                     [](core::AppContext& ctx) { ctx.dialogs.get<TFrmReiniciacion>().exec(); });
    registerFinanceScreens(modules);
}

}  // namespace morva::reports
