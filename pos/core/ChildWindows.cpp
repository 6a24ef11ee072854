#include "pos/core/ChildWindows.h"

#include <QMdiSubWindow>
#include <QWidget>

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"

namespace morva::core {

void openBeside(AppContext& ctx, QWidget* child) {
    if (ctx.mainWindow) {
        ctx.mainWindow->openWidget(child);
        return;
    }
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
}

void closeScreen(QWidget* screen) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) frame->close();
    else screen->close();
}

}  // namespace morva::core
