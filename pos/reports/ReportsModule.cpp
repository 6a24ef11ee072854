#include "pos/reports/ReportsModule.h"

#include "pos/core/ScreenCatalog.h"
#include "pos/reports/RepComVendedores.h"
#include "pos/reports/RepCorteCajaSimplificado.h"
#include "pos/reports/RepDatosExtras.h"
#include "pos/reports/RepTopVentas.h"
#include "pos/reports/RepVentasPorCliente.h"
#include "pos/reports/RepVentasProveedor.h"
#include "pos/reports/RepVentasXFamilia.h"
#include "pos/reports/RepVentasXVendedor.h"

namespace morva::reports {

namespace {

template <class Screen>
void add(core::ScreenCatalog& screens, const char* name) {
    screens.addChild(QLatin1String(name), [](core::AppContext& ctx) { return new Screen(ctx); });
}

}  // namespace

void registerReportScreens(core::ScreenCatalog& screens) {
    add<TRepVentasProveedor>(screens, "TRepVentasProveedor");
    add<TFrmRepVentasXFamilia>(screens, "TFrmRepVentasXFamilia");
    add<TFrmRepVentasXVendedor>(screens, "TFrmRepVentasXVendedor");
    add<TFrmRepComVendedores>(screens, "TFrmRepComVendedores");
    add<TFrmRepVentasPorCliente>(screens, "TFrmRepVentasPorCliente");
    add<TFrmRepCorteCajaSimplificado>(screens, "TFrmRepCorteCajaSimplificado");
    add<TFrmRepDatosExtras>(screens, "TFrmRepDatosExtras");
    add<TFrmRepTopVentas>(screens, "TFrmRepTopVentas");
}

}  // namespace morva::reports
