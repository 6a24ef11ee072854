#pragma once

class QWidget;

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// Shows `child` as a child window of the main window, or as a window of its
// own outside one; it frees itself when closed.
void openBeside(core::AppContext& ctx, QWidget* child);

}  // namespace morva::goods
