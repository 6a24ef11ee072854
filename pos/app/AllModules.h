#pragma once

namespace morva::core {
class ModuleRegistry;
}

namespace morva::app {

// Registers every module of the program, lowest first. The program and the
// end-to-end tests call it; a new module adds its one call here.
void registerAllModules(core::ModuleRegistry& modules);

}  // namespace morva::app
