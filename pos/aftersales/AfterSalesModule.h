#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::aftersales {

// The after-sales screens: the cash cut.
void registerAfterSalesModule(core::ModuleRegistry& modules);

}  // namespace morva::aftersales
