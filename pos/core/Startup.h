#pragma once

#include <QString>
#include <functional>

namespace morva::core {

class AppContext;

// The start-up's work before any window but the splash: prepares the program
// folder on a first start, opens `cnn` and `cnn2` and loads the global and
// local settings, reporting each stage through `status`. On failure the
// message is shown and false is returned: the program ends without a login.
bool startUp(AppContext& ctx, const std::function<void(const QString&)>& status);

}  // namespace morva::core
