#pragma once

class QMdiSubWindow;
class QWidget;

namespace morva::core {

class AppContext;

// Shows `child` as a child window of the main window, or as a window of its
// own outside one; it frees itself when closed.
void openBeside(AppContext& ctx, QWidget* child);
// Closes a screen with the child window that holds it.
void closeScreen(QWidget* screen);
// The width `window` needs to show its whole caption: its title bar's buttons
// and margins, and the caption in the bold face the bar draws it in with the
// 14 px the style keeps free beside it.
int captionWidth(const QMdiSubWindow& window);

}  // namespace morva::core
