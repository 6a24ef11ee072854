#pragma once

#include "updater/StepFrame.h"

namespace morva::updater {

inline const QString kProgramFile = QStringLiteral("Morva_Lorimet_5");
// The tutorial window's browser, which the program loads from beside itself.
inline const QString kBrowserPluginFile = QStringLiteral("libmorva_tutorial_browser.so");

// Puts the package's Morva_Lorimet_5 in the program folder, keeping the old
// one as Morva_Lorimet_5_old_Respaldo<stamp>, and the package's browser
// plugin beside it. Nothing happens when the package has no program; a
// backup name already taken leaves the program in place. A copy that fails
// keeps the old program (brought back when it was renamed already) and stops
// the run.
void swapProgram(StepFrame& frame);

}  // namespace morva::updater
