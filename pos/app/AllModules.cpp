#include "pos/app/AllModules.h"

#include "pos/sales/SalesModule.h"

namespace morva::app {

void registerAllModules(core::ModuleRegistry& modules) { sales::registerSalesModule(modules); }

}  // namespace morva::app
