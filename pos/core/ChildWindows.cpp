#include "pos/core/ChildWindows.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <algorithm>

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"

namespace morva::core {

void openBeside(AppContext& ctx, QWidget* child) {
    if (ctx.mainWindow()) {
        ctx.mainWindow()->openWidget(child);
        return;
    }
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
}

void closeScreen(QWidget* screen) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) frame->close();
    else screen->close();
}

int captionWidth(const QMdiSubWindow& window) {
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    option.text = window.windowTitle();
    option.titleBarFlags = window.windowFlags();
    option.subControls = QStyle::SC_All;
    option.rect.setHeight(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window));
    const QRect label = window.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, &window);
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return window.width() - label.width() + QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 14;
}

void keepInsideArea(QMdiSubWindow& window) {
    const QWidget* area = window.parentWidget();
    if (!area || window.isMaximized() || window.isMinimized()) return;
    const QSize room = area->size();
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize()));
    window.move(std::clamp(window.x(), 0, std::max(0, room.width() - window.width())),
                std::clamp(window.y(), 0, std::max(0, room.height() - window.height())));
}

namespace {

// A child window tells what a click on its title bar means from where the
// pointer last moved over it, and ignores the second half of a double click
// there. A window that comes forward under a pointer standing still (the one
// that stood there closed) knows neither: each press first shows it where the
// pointer is, and a double click whose press went to the closed window counts
// as its press.
class ChildWindowCare : public QObject {
public:
    explicit ChildWindowCare(QMdiSubWindow& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
            keepInsideArea(window_);
            return false;
        case QEvent::MouseButtonPress:
            pressed_ = true;
            pointAt(*static_cast<QMouseEvent*>(event));
            return false;
        case QEvent::MouseButtonRelease:
            pressed_ = false;
            return false;
        case QEvent::MouseButtonDblClick:
            if (pressed_) return false;
            press(*static_cast<QMouseEvent*>(event));
            return true;
        default:
            return false;
        }
    }

private:
    void pointAt(const QMouseEvent& click) {
        QMouseEvent move(QEvent::MouseMove, click.position(), click.scenePosition(), click.globalPosition(),
                         Qt::NoButton, Qt::NoButton, click.modifiers(), click.pointingDevice());
        QCoreApplication::sendEvent(&window_, &move);
    }

    void press(const QMouseEvent& click) {
        QMouseEvent press(QEvent::MouseButtonPress, click.position(), click.scenePosition(), click.globalPosition(),
                          click.button(), click.buttons(), click.modifiers(), click.pointingDevice());
        QCoreApplication::sendEvent(&window_, &press);
    }

    QMdiSubWindow& window_;
    bool pressed_ = false;
};

}  // namespace

void tendChildWindow(QMdiSubWindow& window) {
    // A child window is no window of its own, so by default its layout does
    // not hold it at its contents' minimum.
    if (QLayout* layout = window.layout()) {
        layout->setSizeConstraint(QLayout::SetMinimumSize);
        layout->activate();
    }
    keepInsideArea(window);
    window.installEventFilter(new ChildWindowCare(window));
}

}  // namespace morva::core
