#pragma once

#include <QVariantMap>

#include "pos/core/testing/MainWindowFixture.h"

namespace morva::goods::test {

// A started program on the engine under test with a family (1 "Abarrotes"),
// a supplier (1 "Proveedor Uno"), the user logged in as user 2, IVA 16 and
// the goods screens registered.
class GoodsTest : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override;

    void addProduct(qint64 id, const QString& nombre, const QVariantMap& more = {});
    qint64 count(const QString& sql, const QVariantMap& params = {});
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    // Opens a ribbon action's screen in the main window and gives its widget.
    template <class Screen>
    Screen* open(const QString& action);
};

}  // namespace morva::goods::test

#include <QAction>
#include <QMdiSubWindow>

#include "pos/core/WallpaperArea.h"

namespace morva::goods::test {

template <class Screen>
Screen* GoodsTest::open(const QString& action) {
    main->action(action)->trigger();
    QMdiSubWindow* window = main->mdiArea()->activeSubWindow();
    if (!window) {
        const QList<QMdiSubWindow*> windows = main->mdiArea()->subWindowList();
        window = windows.isEmpty() ? nullptr : windows.last();
    }
    return window ? qobject_cast<Screen*>(window->widget()) : nullptr;
}

}  // namespace morva::goods::test
