#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::config {

// The configuration screen TFrmConfiguracion.
void registerConfigModule(core::ModuleRegistry& modules);

}  // namespace morva::config
