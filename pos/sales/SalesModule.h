#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::sales {

// Registers the sales module: the sales screen ("TFrmVentas") and the cash
// withdrawal dialog ("TFrmRetiros").
void registerSalesModule(core::ModuleRegistry& modules);

}  // namespace morva::sales
