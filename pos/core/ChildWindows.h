#pragma once

class QWidget;

namespace morva::core {

class AppContext;

// Shows `child` as a child window of the main window, or as a window of its
// own outside one; it frees itself when closed.
void openBeside(AppContext& ctx, QWidget* child);
// Closes a screen with the child window that holds it.
void closeScreen(QWidget* screen);

}  // namespace morva::core
