#include "pos/sales/SalesModule.h"

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/devices/TicketSink.h"
#include "pos/sales/customers/Clientes.h"
#include "pos/sales/discounts/Descuentos.h"
#include "pos/sales/extradata/ConfDatosExtras.h"
#include "pos/sales/offers/Ofertas.h"
#include "pos/sales/reprint/Reimpresion.h"
#include "pos/sales/salespeople/BuscaVendedores.h"
#include "pos/sales/salespeople/CatVendedores.h"
#include "pos/sales/screen/OpenSalesScreen.h"
#include "pos/sales/screen/PublicidadRecargas.h"
#include "pos/sales/screen/Retiros.h"
#include "pos/sales/screen/Ventas.h"
#include "pos/sales/search/BuscaClientes.h"
#include "pos/sales/search/BuscaProductos.h"

namespace morva::sales {

void registerSalesModule(core::ModuleRegistry& modules) {
    modules.screens.addChild(QStringLiteral("TFrmVentas"), [](core::AppContext& ctx) { return new TFrmVentas(ctx); });
    modules.screens.addModal(QStringLiteral("TFrmRetiros"), [](core::AppContext& ctx) {
        QPointer<TFrmVentas> ventas = openSalesScreen(ctx);
        ctx.dialogs.get<TFrmRetiros>().showFor([ventas] {
            if (ventas) ventas->ChecaEfectivo();
        });
    });
    modules.screens.addChild(QStringLiteral("TFrmClientes"),
                             [](core::AppContext& ctx) { return new TFrmClientes(ctx); });
    modules.screens.addChild(QStringLiteral("TFrmCatVendedores"),
                             [](core::AppContext& ctx) { return new TFrmCatVendedores(ctx); });
    modules.screens.addModal(QStringLiteral("TFrmConfDatosExtras"),
                             [](core::AppContext& ctx) { ctx.dialogs.get<TFrmConfDatosExtras>().showStored(); });
    modules.screens.addModal(QStringLiteral("TFrmPublicidadRecargas"),
                             [](core::AppContext& ctx) { ctx.dialogs.get<TFrmPublicidadRecargas>().exec(); });
    modules.screens.addChild(QStringLiteral("TFrmOfertas"), [](core::AppContext& ctx) { return new TFrmOfertas(ctx); });
    modules.screens.addModal(QStringLiteral("TFrmReimpresion"), [](core::AppContext& ctx) {
        // Prints where the sales screen prints; the main window opens one first.
        QPointer<TFrmVentas> ventas = openSalesScreen(ctx);
        devices::SystemTicketSink systemSink;
        TFrmReimpresion reimpresion(ctx, ventas ? *ventas->sink : systemSink);
        reimpresion.exec();
        if (ventas) ventas->Edit1->setFocus();
    });
    modules.screens.addPick(QStringLiteral("TFrmBuscaProductos"),
                            [](core::AppContext& ctx, const core::PickRequest& request) {
                                ctx.dialogs.get<TFrmBuscaProductos>().showFor(request);
                            });
    modules.screens.addPick(QStringLiteral("TFrmBuscaClientes"),
                            [](core::AppContext& ctx, const core::PickRequest& request) {
                                ctx.dialogs.get<TFrmBuscaClientes>().showFor(request);
                            });
    modules.screens.addPick(QStringLiteral("TFrmBuscaVendedores"),
                            [](core::AppContext& ctx, const core::PickRequest& request) {
                                ctx.dialogs.get<TFrmBuscaVendedores>().showFor(request);
                            });
    modules.screens.addPick(QStringLiteral("TFrmDescuentos"),
                            [](core::AppContext& ctx, const core::PickRequest& request) {
                                ctx.dialogs.get<TFrmDescuentos>().showFor(request);
                            });
}

}  // namespace morva::sales
