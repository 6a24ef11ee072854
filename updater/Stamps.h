#pragma once

#include <QDateTime>
#include <QString>

namespace morva::updater {

// "15/12/2017 14:03:09": the event log's time stamp.
inline QString logStamp(const QDateTime& at) { return at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

// "15122017140309": the time stamp of file names.
inline QString fileStamp(const QDateTime& at) { return at.toString(QStringLiteral("ddMMyyyyHHmmss")); }

}  // namespace morva::updater
