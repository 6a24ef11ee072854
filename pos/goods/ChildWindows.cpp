/*
 * Finds where a child window belongs by walking up from its owner to an MDI area.
 */
#include "pos/goods/ChildWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace morva::goods {

void openBeside(QWidget* owner, QWidget* child) {
    child->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* area = nullptr;
    // The owner itself is tested first, so the area can also be passed directly.
    for (QWidget* w = owner; w && !area; w = w->parentWidget()) area = qobject_cast<QMdiArea*>(w);
    if (!area) {
        child->show();
        return;
    }
    QMdiSubWindow* window = area->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    child->setFocus();
}

}  // namespace morva::goods
