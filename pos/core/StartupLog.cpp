/*
 * Appends start-up failures to a log in the program folder, and gives up silently where that
 * cannot be done.
 */
#include "pos/core/StartupLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/PrivateFiles.h"

namespace morva::core {

void logStartupFailure(const QString& programFolder, const QDateTime& when, const QString& message,
                       const QString& cause) {
    if (!QFileInfo(programFolder).isDir()) return;
    const QString path = startupLogFile(programFolder);
    try {
        // Comes before the open, because append mode would create a missing log itself, with
        // default permissions.
        privatefiles::createFile(path.toStdString());
    } catch (const std::exception&) {
        return;
    }
    QFile log(path);
    if (!log.open(QIODevice::Append)) return;
    QString line = when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + message;
    if (!cause.isEmpty()) line += QStringLiteral(" | ") + cause;
    // Newlines within the message or cause become spaces, so each failure stays on one line.
    log.write(line.replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8() + '\n');
}

QString startupLogFile(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("Arranque.log"));
}

}  // namespace morva::core
