#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::aftersales {

// The after-sales screens: the cash cut, the credit control, cancellations
// and exchanges, the top-ups with their settings, layaways and deliveries of
// pending goods; the services the sales screen uses.
void registerAfterSalesModule(core::ModuleRegistry& modules);

}  // namespace morva::aftersales
