#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::aftersales {

// The after-sales screens: the cash cut, the credit control and the top-ups
// with their settings; the services the sales screen uses.
void registerAfterSalesModule(core::ModuleRegistry& modules);

}  // namespace morva::aftersales
