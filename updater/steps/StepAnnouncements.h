#pragma once

#include "updater/steps/StepOperations.h"

// The status and log lines several upgrade steps announce, their errors and
// the module lines they share.
namespace morva::updater {

inline const Announce kAddingFiles{"Agregando archivos nuevos...", " - Agregando archivos nuevos"};
inline const Announce kAddingRows{"Agregando registros nuevos...", " - Agregando registros nuevos"};
inline const Announce kRowsAdded{"Registros nuevos agregados...", " - Registros nuevos agregados"};
inline const Announce kUpdatingAdded{"Actualizando nuevos agregados...", " - Actualizando nuevos agregados"};
inline const Announce kUpdatingTables{"Actualizando Tablas...", " - Actualizando tablas"};
inline const Announce kTablesDone{"Finalización de actualización de Tablas...",
                                  " - Finalización de actualización de Tablas"};
inline const char* const kSettingsError =
    " - Error en el proceso 7; No se pudo agregar valores a la tabla de configuraciones";
inline const char* const kModulesError = " - Error en el proceso 7; No se pudo agregar valores a la tabla de modulos";

// Modules named and granted to the administrator, under the modules' error.
inline Guarded adminModules(const QList<ModuleRow>& modules) {
    return {"", kModulesError, [modules](StepContext& c) {
                nameModules(c, modules);
                QList<int> ids;
                for (const ModuleRow& module : modules) ids << module.id;
                grant(c.db, 1, ids);
            }};
}

}  // namespace morva::updater
