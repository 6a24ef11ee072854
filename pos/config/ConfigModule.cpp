#include "pos/config/ConfigModule.h"

#include "pos/config/screen/Configuracion.h"
#include "pos/core/ModuleRegistry.h"

namespace morva::config {

void registerConfigModule(core::ModuleRegistry& modules) {
    modules.screens.addChild(QStringLiteral("TFrmConfiguracion"),
                             [](core::AppContext& ctx) { return new TFrmConfiguracion(ctx); });
}

}  // namespace morva::config
