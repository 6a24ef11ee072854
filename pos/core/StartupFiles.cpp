/*
 * Checks files before they are opened: whether they can be written, and whether an existing
 * database still reads as a sound SQLite file.
 */
#include "pos/core/StartupFiles.h"

#include <QFile>
#include <QFileInfo>

#include "schema/Database.h"

namespace morva::core {
namespace {

bool writable(const QString& path) {
    const QFileInfo file(path);
    // A missing file counts as writable when its folder is, since it can then be created there.
    return file.exists() ? file.isWritable() : QFileInfo(file.absolutePath()).isWritable();
}

}  // namespace

QString firstUnwritableFile(const QStringList& files) {
    for (const QString& path : files) {
        if (path.isEmpty()) continue;
        if (!writable(path)) return path;
        // A database writes its journal beside it: the folder must take new files too.
        if (path.endsWith(QLatin1String(".db")) && !QFileInfo(QFileInfo(path).absolutePath()).isWritable())
            return QFileInfo(path).absolutePath();
    }
    return {};
}

bool damagedDatabaseFile(const QString& path) {
    QFile file(path);
    // Missing and empty files are not damage: SQLite takes zero bytes as a new database.
    if (path.isEmpty() || !file.exists() || file.size() == 0) return false;
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The header's sixteenth byte is a zero, hence the explicit length; a shorter file fails the
    // comparison too.
    if (file.read(16) != QByteArray("SQLite format 3\0", 16)) return true;
    file.close();
    try {
        db::ConnectionSettings settings;
        settings.path = path;
        db::Database copy(settings);
        return copy.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok");
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace morva::core
