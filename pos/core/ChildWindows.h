#pragma once

#include <QStyleOptionTitleBar>

class QMdiSubWindow;
class QWidget;

namespace morva::core {

class AppContext;

// Shows `child` as a child window of the main window, or as a window of its
// own outside one; it frees itself when closed.
void openBeside(AppContext& ctx, QWidget* child);
// Closes a screen with the child window that holds it.
void closeScreen(QWidget* screen);
// The geometry of `window`'s title bar as the window lays it out: where its
// caption and buttons are.
QStyleOptionTitleBar titleBarOption(const QMdiSubWindow& window);
// The width `window` needs to show its whole caption: its title bar's buttons
// and margins, and the caption in the bold face the bar draws it in with the
// 14 px the style keeps free beside it.
int captionWidth(const QMdiSubWindow& window);
// Brings `window` whole inside the area it opened in: moved first, and
// shrunk only where it is larger than the area, never below its minimum
// size (a window whose minimum is larger keeps it, at the area's left or
// top edge). A maximised or minimised window is left as it is.
void keepInsideArea(QMdiSubWindow& window);
// Looks after a child window just shown, for as long as it lives: it is
// never smaller than its contents need (it grows when a panel or a button
// shows), it comes back inside its area after each change of size (as
// keepInsideArea brings it), and one click on its close button closes it,
// also the first after it came forward under a pointer standing still, and
// the second half of a double click whose first half closed the window that
// stood there.
void tendChildWindow(QMdiSubWindow& window);

}  // namespace morva::core
