#include "pos/app/AllModules.h"

#include "pos/goods/GoodsModule.h"
#include "pos/sales/SalesModule.h"

namespace morva::app {

void registerAllModules(core::ModuleRegistry& modules) {
    sales::registerSalesModule(modules);
    goods::registerGoodsModule(modules);
}

}  // namespace morva::app
