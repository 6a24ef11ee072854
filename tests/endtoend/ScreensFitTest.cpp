#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include "pos/app/AllModules.h"
#include "pos/core/ChildWindows.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "tests/support/Shots.h"
#include "tests/support/TextFit.h"

namespace morva::core::test {
namespace {

using morva::test::kSmallestMainWindow;

QString tooSmall(const QString& what, const QSize& has, const QSize& needs) {
    return QStringLiteral("%1 has %2x%3, needs %4x%5")
        .arg(what)
        .arg(has.width())
        .arg(has.height())
        .arg(needs.width())
        .arg(needs.height());
}

// Every screen the modules register, shown at its default size on the
// smallest desktop the program serves (the platform setting of the test
// program gives it a 1366 x 768 screen), with a fixed application font: it
// fits the room it opens in, its contents are not squeezed and every caption
// shows whole, on every page of its tab sheets and page stacks.
class ScreensFitTest : public MainWindowFixture {
protected:
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        app::registerAllModules(modules);
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        QApplication::setFont(font_);
    }

    // What does not fit in `window` (a child window or a dialog) within `room`.
    static QStringList problems(const QString& screen, QWidget& window, const QRect& room) {
        QStringList found;
        if (!room.contains(window.geometry()))
            found << tooSmall(screen + QStringLiteral(": the room"), room.size(), window.size());
        const auto* child = qobject_cast<QMdiSubWindow*>(&window);
        if (child && child->width() < captionWidth(*child))
            found << tooSmall(screen + QStringLiteral(": the caption '") + child->windowTitle() + '\'', child->size(),
                              {captionWidth(*child), child->height()});
        const QWidget& content = child ? *child->widget() : window;
        if (!QRect(QPoint(), content.size()).contains(QRect(QPoint(), content.minimumSizeHint())))
            found << tooSmall(screen + QStringLiteral(": its contents"), content.size(), content.minimumSizeHint());
        const auto look = [&] {
            QCoreApplication::sendPostedEvents();
            for (const QString& text : morva::test::clippedTexts(window)) found << screen + QStringLiteral(": ") + text;
        };
        look();
        for (QStackedWidget* pages : window.findChildren<QStackedWidget*>()) {
            if (!pages->isVisible()) continue;
            const int shown = pages->currentIndex();
            for (int page = 0; page < pages->count(); ++page) {
                if (page == shown) continue;
                pages->setCurrentIndex(page);
                look();
            }
            pages->setCurrentIndex(shown);
        }
        found.removeDuplicates();
        return found;
    }

    // The main window at the smallest desktop's size, ready for every screen
    // (the product master asks for a supplier and a family before it opens);
    // gives the room child windows have.
    QRect openOnTheSmallestDesktop() {
        openMainWindow(1);
        main->resize(kSmallestMainWindow);
        ctx->cnn().insert("tbl_app_proveedores", {{"Id", 1}, {"Nombre", "Proveedor Uno"}});
        ctx->cnn().insert("tbl_app_familias", {{"Id", 1}, {"Nombre", "Abarrotes"}});
        QCoreApplication::sendPostedEvents();
        return main->mdiArea()->viewport()->rect();
    }

    // Looks at the window `open` shows, modally or not, while it is up; a
    // dialog has the room of the maximised main window.
    static QStringList windowProblems(const QString& screen, const std::function<void()>& open) {
        const QRect room(QPoint(), kSmallestMainWindow);
        const QWidgetList before = shownWindows();
        QStringList found;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                shown = true;
                found = problems(screen, *dialog, QRect(dialog->pos(), room.size()));
                dialog->close();
            }
        });
        open();
        for (QWidget* window : shownWindows()) {
            if (before.contains(window)) continue;
            shown = true;
            found << problems(screen, *window, QRect(window->pos(), room.size()));
            window->close();
        }
        if (!shown) found << screen + QStringLiteral(" did not show");
        return found;
    }

    static QWidgetList shownWindows() {
        QWidgetList shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) shown << window;
        return shown;
    }

private:
    QFont font_ = QApplication::font();
};

TEST_P(ScreensFitTest, EveryScreenFitsTheSmallestDesktopWithItsCaptionsWhole) {
    if (QGuiApplication::primaryScreen()->availableGeometry().size() != QSize(1366, 768))
        GTEST_SKIP() << "needs the 1366 x 768 screen that ctest's platform setting gives the test program";
    const QRect area = openOnTheSmallestDesktop();

    QStringList found;
    for (const QString& screen : modules.screens.childScreens()) {
        QWidget* widget = main->openScreen(screen, screen);
        ASSERT_NE(widget, nullptr) << screen.toStdString();
        auto* window = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
        ASSERT_NE(window, nullptr) << screen.toStdString();
        found << problems(screen, *window, area);
        if (screen == QLatin1String("TFrmReportes")) messages.answers << true;  // it asks before closing
        closeChildren();
    }
    for (const QString& screen : modules.screens.modalScreens())
        found << windowProblems(screen, [&] { main->openDialog(screen, screen); });
    for (const QString& screen : modules.screens.pickScreens())
        found << windowProblems(screen, [&] { main->openPick(screen, screen, PickRequest()); });
    for (const QString& screen : modules.screens.modelessScreens())
        found << windowProblems(screen, [&] { (*modules.screens.modeless(screen))(*ctx); });
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

// A shop works with several windows open: each one opens whole inside the
// area, wherever the others stand, with its contents and captions whole.
TEST_P(ScreensFitTest, ScreensOpenedBesideOthersOpenWholeInsideTheArea) {
    if (QGuiApplication::primaryScreen()->availableGeometry().size() != QSize(1366, 768))
        GTEST_SKIP() << "needs the 1366 x 768 screen that ctest's platform setting gives the test program";
    const QRect area = openOnTheSmallestDesktop();
    const struct {
        const char* screen;
        const char* shot;
    } opened[] = {{"TFrmCompras", nullptr},
                  {"TFrmProductos", nullptr},
                  {"TFrmGrafica", nullptr},
                  {"TFrmInventarioFisico", "inventario-fisico-con-otras-abiertas"},
                  {"TFrmTraspasoAlmacenes", "traspaso-almacenes-con-otras-abiertas"},
                  {"TFrmConfiguracion", nullptr},
                  {"TFrmCatMateriales", nullptr}};
    QStringList found;
    for (const auto& o : opened) {
        const QString screen = QString::fromLatin1(o.screen);
        QWidget* widget = main->openScreen(screen, screen);
        ASSERT_NE(widget, nullptr) << o.screen;
        auto* window = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
        ASSERT_NE(window, nullptr) << o.screen;
        found << problems(screen, *window, area);
        if (o.shot) morva::test::keepShot(*main, QString::fromLatin1(o.shot));
    }
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(ScreensFitTest);

}  // namespace
}  // namespace morva::core::test
