#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::reports {

// The finance screens and the service that refreshes an open finance window.
void registerFinanceScreens(core::ModuleRegistry& modules);

}  // namespace morva::reports
