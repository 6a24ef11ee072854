/*
 * Adds the configuration module's actions, its start-up step and its closing step to the registry,
 * together with the callbacks that carry them out. The callbacks get the context or main window as
 * an argument when they run, so nothing is captured at registration. Catalogue transfers, whether
 * from the ribbon or at closing, pass through one helper that first tries to seal the stored FTP
 * password.
 */
#include "pos/config/ConfigModule.h"

#include "pos/config/ConfigTexts.h"
#include "pos/config/companies/MultiEmpresa.h"
#include "pos/config/exchange/CatalogueTransfers.h"
#include "pos/config/exchange/EsperaSubiendoDatos.h"
#include "pos/config/exchange/FtpPassword.h"
#include "pos/config/help/Ayuda.h"
#include "pos/config/help/ManualesMultimedia.h"
#include "pos/config/screen/Configuracion.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/ModuleRegistry.h"
#include "pos/core/PermissionModules.h"

namespace morva::config {

namespace perm = core::permission;

namespace {

// On the database in use (a company with settings of its own keeps its own
// password); a failure leaves it for the next start or transfer.
void sealStoredFtpPassword(core::AppContext& ctx) {
    if (!ctx.hasCnn()) return;
    // The error is dropped so that neither start-up nor a transfer stops because the password
    // could not be sealed.
    try {
        sealFtpPassword(ctx.cnn(), ctx.installation().secrets());
    } catch (const std::exception&) {}
}

// Sealing comes before the object is built, so each transfer asked for here tries again what may
// have failed at start-up.
CatalogueTransfers transfers(core::AppContext& ctx) {
    sealStoredFtpPassword(ctx);
    return CatalogueTransfers(ctx, ctx.dialogs().get<TFrmEsperaSubiendoDatos>());
}

// The tutorial window, made the first time a screen shows its tutorial.
class TutorialWindow : public core::Tutorials {
public:
    explicit TutorialWindow(core::AppContext& ctx) : ctx_(ctx) {}
    void showTutorial(const QUrl& page, const QRect& mainWindow) override {
        // The test stands before get(), so the tutorial window is not even made when its browser
        // could not start.
        if (browserCanStart()) ctx_.dialogs().get<TFrmManualesMultimedia>().showPage(page, mainWindow);
    }
    void showTutorialModally(const QUrl& page) override {
        if (browserCanStart()) ctx_.dialogs().get<TFrmManualesMultimedia>().showPageModally(page);
    }

private:
    // The browser ends the whole program when it cannot start: say so instead.
    bool browserCanStart() {
        if (TFrmManualesMultimedia::browserCanStart()) return true;
        ctx_.messages().show(QString::fromUtf8(texts::kManualesComoRoot));
        return false;
    }

    core::AppContext& ctx_;
};

}  // namespace

void registerConfigModule(core::ModuleRegistry& modules) {
    using core::menuEntry;
    using core::ribbonButton;
    const QString& accesoRemoto = core::ribbon_page::kAccesoRemoto;
    modules.addSpecialAction(
        ribbonButton(accesoRemoto, "Catálogo de Productos", 110, "AcActualizarProds", "Actualizar Catálogo",
                     "ActualizarCatalogo", {perm::kRemoteAccess, perm::kCatalogueUpdate}),
        [](core::MainWindow& main, const core::ActionDef&) { transfers(main.context()).AcActualizarProdsExecute(); });
    modules.addSpecialAction(
        ribbonButton(accesoRemoto, "Catálogo de Productos", 120, "AcExportarProds", "Exportar Catálogo",
                     "ExportarCatalogo", {perm::kRemoteAccess, perm::kCatalogueExport}),
        [](core::MainWindow& main, const core::ActionDef&) { transfers(main.context()).AcExportarProdsExecute(); });
    modules.addChildAction(
        menuEntry("AcConfiguraciones", 20, "AcConfigGeneral", "Configuración General", "TFrmConfiguracion",
                  {perm::kGeneralSettings}),
        [](core::AppContext& ctx) { return new TFrmConfiguracion(ctx); }, core::SingleInstance{});
    // Kept in a local because mainCompanyOnly is set after menuEntry() returns and has to be in
    // place before the action is registered.
    core::ActionDef multiempresa = menuEntry("AcConfiguraciones", 50, "AcMultiempresa", "Multiempresa",
                                             "TFrmMultiEmpresa", {perm::kCompanies});
    multiempresa.mainCompanyOnly = true;
    modules.addModalAction(multiempresa,
                           [](core::AppContext& ctx) { ctx.dialogs().get<TFrmMultiEmpresa>().showModally(); });
    core::ActionDef ayuda = menuEntry("", 40, "AcAyudaysoporte", "Ayuda y Soporte", "TFrmAyuda", {perm::kHelp});
    ayuda.onHelpButton = true;
    modules.addModelessAction(ayuda, [](core::AppContext& ctx) { ctx.dialogs().get<TFrmAyuda>().showPopup(); });
    // This is an assignment to a single slot, not an addition to a list: a later assignment
    // elsewhere would replace this tutorial window.
    modules.tutorials = [](core::AppContext& ctx, core::MainWindow&) { return std::make_unique<TutorialWindow>(ctx); };
    modules.addStartupStep(QStringLiteral("Protegiendo contraseñas"), sealStoredFtpPassword);
    modules.addClosingStep([](core::AppContext& ctx) {
        // Without a connection the whole step is skipped, and the waiting dialog that transfers()
        // asks for is not made either.
        if (ctx.hasCnn()) transfers(ctx).uploadDailySales();
    });
}

}  // namespace morva::config
