/*
 * Adds the main window to the core fixture: set-up starts the context and adds a second user, and
 * a test then calls grant before openMainWindow to choose what that user may do.
 */
#include "pos/core/testing/MainWindowFixture.h"

#include <QCoreApplication>
#include <QMdiSubWindow>

#include "pos/core/WallpaperArea.h"

namespace morva::core::test {

void MainWindowFixture::SetUpWithDatabase() {
    CoreFixture::SetUpWithDatabase();
    // A failed start-up prints the messages the program showed, which tell the reason.
    ASSERT_TRUE(startContext()) << messages.texts.join('\n').toStdString();
    addUser(ctx->cnn(), 2, "cajero", "clave", "Cajero Uno");
}

void MainWindowFixture::TearDown() {
    // The window refers to the context, so it must go before the base class drops `ctx`.
    main.reset();
    CoreFixture::TearDown();
}

void MainWindowFixture::grant(int id, const QList<int>& modulos) {
    // Clearing the old rows first leaves the user with the given modules and no others.
    ctx->cnn().exec("delete from Tbl_App_Permisos where Usuario = :u", {{"u", id}});
    for (int modulo : modulos) ctx->cnn().insert("Tbl_App_Permisos", {{"Usuario", id}, {"Modulo", modulo}});
}

void MainWindowFixture::openMainWindow(int id) {
    // The user is logged in before the window is built over the same context.
    ctx->session().logIn(
        id, ctx->cnn().scalar("select Nombre from tbl_app_usuarios where Id = :id", {{"id", id}}).toString());
    main = std::make_unique<TFrmPrincipal>(*ctx, modules);
    main->resize(1280, 720);
    main->show();
    main->FormActivate();
}

void MainWindowFixture::closeChildren() {
    main->mdiArea()->closeAllSubWindows();
    // Runs pending deleteLater calls now; otherwise closed children could outlive this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace morva::core::test
