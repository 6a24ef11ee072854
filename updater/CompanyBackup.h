#pragma once

#include <QString>
#include <functional>

#include "schema/Database.h"
#include "updater/StepFrame.h"

namespace morva::updater {

// RespaldarBaseDeDatos: "<stem>_Respaldo<stamp>.db" beside an embedded
// database, "<stem>_Respaldo<stamp>.dump" in the program folder for the
// server (a custom-format dump), "_2", "_3"... added only when the name is
// taken; checked by reading it back. The company's partial backups that a
// killed run left go first. A backup that fails asks whether to go on; No,
// or no answer, stops the run.
void backUpCompany(StepFrame& frame, db::Database& db, const Company& company);

// Writes `target` through "<target>.partial": made empty and private first
// (it must not exist), filled and checked by `write`, then renamed to
// `target`. A failure removes the partial file and throws db::DbError.
void writeThroughPartial(const QString& target, const std::function<void(const QString& partial)>& write);

}  // namespace morva::updater
