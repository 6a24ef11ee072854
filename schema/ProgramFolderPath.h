#pragma once

#include <QString>

namespace morva::core {

// The program folder: $MORVA_LORIMET_HOME, else
// $XDG_DATA_HOME/Morva_Lorimet_5, else ~/.local/share/Morva_Lorimet_5.
QString resolveProgramFolder();

inline const QString kDatabaseIniFile = QStringLiteral("BaseDeDatos.ini");
inline const QString kMachineDatabaseFile = QStringLiteral("ConfiguracionEquipo.db");
// Where the updater keeps a clean copy of each template it installs; the
// program makes it, the updater never does.
inline const QString kRestoreReportsFolder = QStringLiteral("RestoreReports");
// Held by the running program, so the updater does not run under it.
inline const QString kProgramLockFile = QStringLiteral("Morva_Lorimet_5.lock");

}  // namespace morva::core
