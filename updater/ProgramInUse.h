#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "schema/Database.h"

namespace morva::updater {

// Held for the whole run: the lock file that the running program holds in
// the program folder. Null when the program holds it.
std::unique_ptr<QLockFile> holdProgramLock(const QString& programFolder);

// Whether the program has connections open on the server database.
bool programConnected(db::Database& db);

// Whether the program runs here, or on the main company's server from
// another machine. A main database that does not open is left to the run.
bool programIsOpen(const QString& programFolder);

inline const QString kProgramOpenMessage = QStringLiteral(
    "Cierre el sistema Morva Lorimet 5 en todos los equipos antes de actualizar!");

}  // namespace morva::updater
