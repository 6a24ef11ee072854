/*
 * Connects invoicing to the application by filling the module registry with a ribbon action, a
 * menu entry, two further modal dialogs and a factory for the invoicing service. Registration only
 * stores callbacks; screens and dialogs are reached when a callback runs, through the context it
 * is given. A sale takes the other way in: the service opens the invoice screen by its registered
 * name and hands it the note and customer.
 */
#include "pos/invoicing/InvoicingModule.h"

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/core/PermissionModules.h"
#include "pos/invoicing/batch/FacturacionAutomatica.h"
#include "pos/invoicing/ine/ComplementoINE.h"
#include "pos/invoicing/screen/Facturacion.h"
#include "pos/invoicing/settings/ConfigFactura.h"

namespace morva::invoicing {

namespace perm = core::permission;

namespace {

class SaleInvoicing : public core::Invoicing {
public:
    // Keeps a reference, so the main window has to outlive this service.
    explicit SaleInvoicing(core::MainWindow& main) : main_(main) {}

    void invoiceSale(int nota, int cliente) override {
        QWidget* screen = main_.openScreen(QStringLiteral("TFrmFacturacion"), QStringLiteral("Facturación"));
        // qobject_cast gives null both for no screen and for one of another class, so the sale is
        // handed over only to a real invoice screen.
        if (auto* facturacion = qobject_cast<TFrmFacturacion*>(screen)) facturacion->takeSale(nota, cliente);
    }

private:
    core::MainWindow& main_;
};

}  // namespace

void registerInvoicingModule(core::ModuleRegistry& modules) {
    modules.addChildAction(
        core::withShortcut(core::ribbonButton(core::ribbon_page::kVentas, "Facturación", 210, "AcFacturacion",
                                              "Facturación", "TFrmFacturacion", {perm::kInvoicing}),
                           "Ctrl+F2"),
        [](core::AppContext& ctx) { return new TFrmFacturacion(ctx); });
    modules.addModalAction(core::menuEntry("AcConfiguraciones", 10, "AcConfFacturacion", "Configuración de Facturación",
                                           "TFrmConfigFactura", {perm::kInvoiceSettings}),
                           [](core::AppContext& ctx) { ctx.dialogs().get<TFrmConfigFactura>().exec(); });
    modules.screens.addModal(QStringLiteral("TFrmComplementoINE"),
                             [](core::AppContext& ctx) { ctx.dialogs().get<TFrmComplementoINE>().exec(); });
    modules.screens.addModal(QStringLiteral("TFrmFacturacionAutomatica"), [](core::AppContext& ctx) {
        // Without a main window there is nothing to search. The dialog is still shown then, and
        // showFor receives null.
        QWidget* screen = ctx.mainWindow() ? ctx.mainWindow()->findScreen(QStringLiteral("FrmFacturacion")) : nullptr;
        ctx.dialogs().get<TFrmFacturacionAutomatica>().showFor(qobject_cast<TFrmFacturacion*>(screen));
    });
    modules.invoicing = [](core::AppContext&, core::MainWindow& main) { return std::make_unique<SaleInvoicing>(main); };
}

}  // namespace morva::invoicing
