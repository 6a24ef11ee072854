#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::goods {

// The quick grid, the physical inventory and the transfers.
void registerStockScreens(core::ModuleRegistry& modules);

}  // namespace morva::goods
