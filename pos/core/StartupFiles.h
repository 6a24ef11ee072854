#pragma once

#include <QString>
#include <QStringList>

namespace morva::core {

// The first of `files` that cannot be written (a database's folder too, for
// its journal; a missing file's folder), empty when all can. Empty names are
// passed over.
QString firstUnwritableFile(const QStringList& files);

// A file that is there but is damaged or is not an SQLite database at all.
bool damagedDatabaseFile(const QString& path);

}  // namespace morva::core
