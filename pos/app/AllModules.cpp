/*
 * Passes one registry through the registration function of each module in a fixed order, so what
 * sales registers is already there when configuration, the last, adds its own entries.
 */
#include "pos/app/AllModules.h"

#include "pos/aftersales/AfterSalesModule.h"
#include "pos/config/ConfigModule.h"
#include "pos/goods/GoodsModule.h"
#include "pos/invoicing/InvoicingModule.h"
#include "pos/reports/ReportsModule.h"
#include "pos/sales/SalesModule.h"

namespace morva::app {

void registerAllModules(core::ModuleRegistry& modules) {
    sales::registerSalesModule(modules);
    goods::registerGoodsModule(modules);
    aftersales::registerAfterSalesModule(modules);
    invoicing::registerInvoicingModule(modules);
    reports::registerReportsModule(modules);
    config::registerConfigModule(modules);
}

}  // namespace morva::app
