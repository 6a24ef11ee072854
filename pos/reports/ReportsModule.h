#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::reports {

// Registers the reports module: its report screens under the names of the
// main window's report actions.
void registerReportsModule(core::ModuleRegistry& modules);

}  // namespace morva::reports
