#pragma once

#include "updater/StepFrame.h"

namespace morva::updater {

inline const QString kProgramFile = QStringLiteral("Morva_Lorimet_5");

// Puts the package's Morva_Lorimet_5 in the program folder, keeping the old
// one as Morva_Lorimet_5_old_Respaldo<stamp>. Nothing happens when the
// package has no program; a backup name already taken leaves the program in
// place. A copy that fails after the rename brings the old program back and
// stops the run.
void swapProgram(StepFrame& frame);

}  // namespace morva::updater
