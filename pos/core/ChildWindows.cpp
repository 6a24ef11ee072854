#include "pos/core/ChildWindows.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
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

QStyleOptionTitleBar titleBarOption(const QMdiSubWindow& window) {
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    option.text = window.windowTitle();
    option.titleBarFlags = window.windowFlags();
    option.titleBarState = window.windowState();
    option.subControls = QStyle::SC_All;
    // The bar stands inside the frame's border where the style draws one.
    const int border = window.style()->styleHint(QStyle::SH_TitleBar_NoBorder, &option, &window) ? 0 : 4;
    option.rect = QRect(border, border, window.width() - 2 * border,
                        window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window));
    return option;
}

int captionWidth(const QMdiSubWindow& window) {
    const QStyleOptionTitleBar option = titleBarOption(window);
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

// A child window takes a press on a title bar button for the button the
// pointer last moved over. A window that comes forward under a pointer
// standing still (the one that stood there closed) has seen no move: the
// first click on its close button would find no button, and the second of
// two quick clicks reaches it as a double click, which it ignores there. So
// the close button is found where the press lands, and the window closes when
// the button is released over it; every other click is the window's own.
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
        case QEvent::MouseButtonDblClick:
            closing_ = onCloseButton(*static_cast<QMouseEvent*>(event));
            return closing_;
        case QEvent::MouseMove:
            return closing_;
        case QEvent::MouseButtonRelease:
            if (!closing_) return false;
            closing_ = false;
            if (onCloseButton(*static_cast<QMouseEvent*>(event))) window_.close();
            return true;
        default:
            return false;
        }
    }

private:
    bool onCloseButton(const QMouseEvent& click) const {
        if (click.button() != Qt::LeftButton) return false;
        const QStyleOptionTitleBar option = titleBarOption(window_);
        return window_.style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, click.position().toPoint(),
                                                      &window_) == QStyle::SC_TitleBarCloseButton;
    }

    QMdiSubWindow& window_;
    bool closing_ = false;  // the left button went down on the close button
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
