#pragma once

#include "pos/core/ModuleRegistry.h"

namespace morva::reports {

// An action with the screen of class `Screen` it opens in a child window.
template <class Screen>
void addScreen(core::ModuleRegistry& modules, core::ActionDef action) {
    modules.addChildAction(std::move(action), [](core::AppContext& ctx) { return new Screen(ctx); });
}

// An entry of one of the Reportes page's drop-down buttons.
inline core::ActionDef report(const char* dropDown, int order, const char* name, const char* caption,
                              const char* screen, int module) {
    core::ActionDef def = core::menuEntry(dropDown, order, name, caption, screen, {module});
    def.page = core::ribbon_page::kReportes;
    def.group = QStringLiteral("Reportes");
    return def;
}

}  // namespace morva::reports
