/*
 * Picks the program folder anew on each call from environment variables; one set to empty text
 * counts as unset, and nothing is created on disk.
 */
#include "schema/ProgramFolderPath.h"

#include <QDir>

namespace morva::core {

QString resolveProgramFolder() {
    if (QString home = qEnvironmentVariable("MORVA_LORIMET_HOME"); !home.isEmpty()) return home;
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty()) data = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(data).filePath(QStringLiteral("Morva_Lorimet_5"));
}

}  // namespace morva::core
