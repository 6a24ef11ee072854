#pragma once

#include <QDateTime>
#include <QString>

namespace morva::core {

// Appends a start-up failure, with its cause, to Arranque.log in the program
// folder (readable by its owner only). Callers pass no credentials or secrets.
// A folder that does not exist or cannot be written keeps no log.
void logStartupFailure(const QString& programFolder, const QDateTime& when, const QString& message,
                       const QString& cause);
// Where that log is.
QString startupLogFile(const QString& programFolder);

}  // namespace morva::core
