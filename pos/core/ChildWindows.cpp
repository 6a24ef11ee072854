#include "pos/core/ChildWindows.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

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

}  // namespace morva::core
