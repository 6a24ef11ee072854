#pragma once

#include "schema/Database.h"
#include "updater/StepFrame.h"

namespace morva::updater {

// RespaldarBaseDeDatos: "<stem>_Respaldo<stamp>.db" beside an embedded
// database, in the program folder for the server (a dump), checked by
// reading it back. A backup that fails asks whether to go on; No, or no
// answer, stops the run.
void backUpCompany(StepFrame& frame, db::Database& db, const Company& company);

}  // namespace morva::updater
