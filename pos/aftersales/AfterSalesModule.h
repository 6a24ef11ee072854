#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::aftersales {

// The after-sales screens: the cash cut and the credit control.
void registerAfterSalesModule(core::ModuleRegistry& modules);

}  // namespace morva::aftersales
