#pragma once

class QWidget;

namespace morva::goods {

// Shows `child` as a child window of the MDI area that holds `owner`, or as
// a window of its own when `owner` is not in one; it frees itself when closed.
void openBeside(QWidget* owner, QWidget* child);

}  // namespace morva::goods
