#pragma once

#include "pos/core/ActionTable.h"

namespace morva::core {

// The main window's own actions: the appearance page, the application menu's
// two submenus that modules fill, the change of user and the exit.
void addShellActions(ActionTable& table);

}  // namespace morva::core
