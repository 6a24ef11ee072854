/*
 * Opens and closes every screen that the registered modules offer, in the real main window and on
 * both engines. Child screens are opened one at a time and must leave the window's area empty
 * again; modal ones are closed from a timer while they run. Messages gathered along the way are
 * checked at the end, so a warning from any screen fails the test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "pos/app/AllModules.h"
#include "pos/core/PendingScreen.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/MainWindowFixture.h"

namespace morva::core::test {
namespace {

class AllModulesTest : public MainWindowFixture {
protected:
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        app::registerAllModules(modules);
    }
};

TEST_P(AllModulesTest, EveryRegisteredScreenOpensAndCloses) {
    openMainWindow(1);
    // The product master asks for a supplier and a family before it opens.
    ctx->cnn().insert("tbl_app_proveedores", {{"Id", 1}, {"Nombre", "Proveedor Uno"}});
    ctx->cnn().insert("tbl_app_familias", {{"Id", 1}, {"Nombre", "Abarrotes"}});
    const QStringList children = modules.screens.childScreens();
    ASSERT_FALSE(children.isEmpty());
    for (const QString& screen : children) {
        SCOPED_TRACE(screen.toStdString());
        QWidget* widget = main->openScreen(screen, screen);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(qobject_cast<PendingScreen*>(widget));
        EXPECT_TRUE(widget->isVisible());
        // Queued before closeChildren, since the question is asked during the close.
        if (screen == QLatin1String("TFrmReportes")) messages.answers << true;  // it asks before closing
        closeChildren();
        EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    }
    for (const QString& screen : modules.screens.modalScreens()) {
        SCOPED_TRACE(screen.toStdString());
        bool shown = false;
        // Must be set before openDialog, which does not return until the dialog closes. The timer
        // fires inside the dialog's own event loop; with no active modal widget `shown` stays
        // false.
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                shown = true;
                dialog->close();
            }
        });
        main->openDialog(screen, screen);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    }
    // The one notice a dialog gives each time it shows.
    messages.texts.removeAll(QStringLiteral("Estas seguro de querer cerrar la pantalla?"));
    messages.texts.removeAll(QStringLiteral(
        "ATENCION!! ES ALTAMENTE RECOMENDABLE QUE ANTES DE REALIZAR ESTA ACCION RESPALDE SU BASE DE DATOS!!"));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

MORVA_ON_BOTH_ENGINES(AllModulesTest);

}  // namespace
}  // namespace morva::core::test
