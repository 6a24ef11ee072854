#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::goods {

// The screens around stored purchases: history and reprint, cancellation,
// returns, purchase orders and accounts payable.
void registerPurchaseScreens(core::ModuleRegistry& modules);

}  // namespace morva::goods
