#pragma once

#include "updater/StepFrame.h"

namespace morva::updater {

// ActualizarEquipoCliente: on a client machine, the templates and the
// program that the versions after the installed one brought, and "5.14.1"
// in row 12 of the per-machine database. No company database is opened.
void updateClientMachine(StepFrame& frame);

}  // namespace morva::updater
