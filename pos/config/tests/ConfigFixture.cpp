/*
 * Brings up the main window with the configuration module on a test database and gives the tests
 * their common steps there. SetUpWithDatabase has to run first: open works on the window it
 * creates, and showPage takes the screen that open returns.
 */
#include "pos/config/tests/ConfigFixture.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTimer>

#include "pos/config/ConfigModule.h"
#include "pos/core/WallpaperArea.h"
#include "schema/Manifest.h"
#include "schema/SeedRows.h"

namespace morva::config::test {

void ConfigFixture::SetUpWithDatabase() {
    MainWindowFixture::SetUpWithDatabase();
    registerConfigModule(modules);
    alignUserIds();
    openMainWindow(1);
}

void ConfigFixture::alignUserIds() { db::alignIdentity(ctx->cnn(), db::Manifest::get().require(u"tbl_app_usuarios")); }

TFrmConfiguracion* ConfigFixture::open() {
    main->action("AcConfigGeneral")->trigger();
    // Null also when the last window holds another type of widget.
    const QList<QMdiSubWindow*> windows = main->mdiArea()->subWindowList();
    return windows.isEmpty() ? nullptr : qobject_cast<TFrmConfiguracion*>(windows.last()->widget());
}

void ConfigFixture::showPage(TFrmConfiguracion* screen, int page) {
    screen->TreeView1->setCurrentItem(screen->node(page));
}

QMap<int, QString> ConfigFixture::settingsRows(db::Database& db) {
    QMap<int, QString> rows;
    QSqlQuery q = db.exec("select Id, Valor from Tbl_App_Configuracion");
    while (q.next()) rows.insert(q.value(0).toInt(), q.value(1).toString());
    return rows;
}

void ConfigFixture::whenModal(const std::function<void(QWidget*)>& answer) {
    // Fires once an event loop runs, so call this before the step that opens the dialog. With no
    // modal dialog up by then, answer is not called.
    QTimer::singleShot(0, [answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) answer(dialog);
    });
}

}  // namespace morva::config::test
