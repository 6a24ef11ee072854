#include "pos/app/AllModules.h"

#include "pos/aftersales/AfterSalesModule.h"
#include "pos/sales/SalesModule.h"

namespace morva::app {

void registerAllModules(core::ModuleRegistry& modules) {
    sales::registerSalesModule(modules);
    aftersales::registerAfterSalesModule(modules);
}

}  // namespace morva::app
