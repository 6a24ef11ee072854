#include "pos/aftersales/AfterSalesModule.h"

#include "pos/aftersales/cashcut/CorteDeCaja.h"
#include "pos/core/ModuleRegistry.h"

namespace morva::aftersales {

void registerAfterSalesModule(core::ModuleRegistry& modules) {
    modules.screens.addChild(QStringLiteral("TFrmCorteDeCaja"),
                             [](core::AppContext& ctx) { return new TFrmCorteDeCaja(ctx); });
}

}  // namespace morva::aftersales
