/*
 * Declares the routines that carry out the upgrade steps, with the bodies defined elsewhere. They
 * share one signature: the StepContext comes in by reference, so database, progress frame and log
 * are those of the caller, and nothing is returned. The shared signature lets code that runs steps
 * hold any of them in the same kind of function pointer.
 */
#pragma once

#include "updater/UpgradeStep.h"

namespace morva::updater {

// The steps' changes, one routine each, named after their routines.
void actualizarDesde2(StepContext& context);
void actualizarDesde5_1(StepContext& context);
void actualizarDesde5_1_1(StepContext& context);
void actualizarDesde5_2(StepContext& context);
void actualizarDesde5_3(StepContext& context);
void actualizarDesde5_3_1(StepContext& context);
void actualizarDesde5_3_2(StepContext& context);
void actualizarDesde5_3_3(StepContext& context);
void actualizarDesde5_3_4(StepContext& context);
void actualizarDesde5_4(StepContext& context);
void actualizarDesde5_4_1(StepContext& context);
void actualizarDesde5_4_2(StepContext& context);
void actualizarDesde5_5(StepContext& context);
void actualizarDesde5_5_1(StepContext& context);
void actualizarDesde5_5_2(StepContext& context);
void actualizarDesde5_6(StepContext& context);
void actualizarDesde5_6_1(StepContext& context);
void actualizarDesde5_6_2(StepContext& context);
void actualizarDesde5_7(StepContext& context);
void actualizarDesde5_8(StepContext& context);
void actualizarDesde5_8_1(StepContext& context);
void actualizarDesde5_9(StepContext& context);
// The parts of the number count as whole numbers, so 5_10 comes after 5_9; sorting these names as
// text would put it before 5_2.
void actualizarDesde5_10(StepContext& context);
void actualizarDesde5_10_1(StepContext& context);
void actualizarDesde5_11(StepContext& context);
void actualizarDesde5_11_1(StepContext& context);
void actualizarDesde5_11_2(StepContext& context);
void actualizarDesde5_11_3(StepContext& context);
void actualizarDesde5_12(StepContext& context);
void actualizarDesde5_13(StepContext& context);
// The numbers have gaps from here on: 5_13 is followed by 5_13_6, then 5_13_8, so the next routine
// cannot be found by counting up.
void actualizarDesde5_13_6(StepContext& context);
void actualizarDesde5_13_8(StepContext& context);
void actualizarDesde5_13_9(StepContext& context);
void actualizarDesde5_13_12(StepContext& context);
void actualizarDesde5_13_14(StepContext& context);
void actualizarDesde5_13_15(StepContext& context);

}  // namespace morva::updater
