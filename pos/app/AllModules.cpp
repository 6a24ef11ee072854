#include "pos/app/AllModules.h"

#include "pos/reports/ReportsModule.h"
#include "pos/sales/SalesModule.h"

namespace morva::app {

void registerAllModules(core::ModuleRegistry& modules) {
    sales::registerSalesModule(modules);
    reports::registerReportsModule(modules);
}

}  // namespace morva::app
