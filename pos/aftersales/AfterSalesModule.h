#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::aftersales {

// The after-sales screens: the cash cut, the credit control, layaways and
// deliveries of pending goods.
void registerAfterSalesModule(core::ModuleRegistry& modules);

}  // namespace morva::aftersales
