#include "pos/app/AllModules.h"

#include "pos/invoicing/InvoicingModule.h"
#include "pos/sales/SalesModule.h"

namespace morva::app {

void registerAllModules(core::ModuleRegistry& modules) {
    sales::registerSalesModule(modules);
    invoicing::registerInvoicingModule(modules);
}

}  // namespace morva::app
