/*
 * Runs a Python script as a child process and talks to it through its pipes. The constructor
 * blocks until a READY line gives the port, closing the child's input tells it to end, and what it
 * printed is then parsed as one JSON object per line.
 */
#include "tests/support/SmtpPeer.h"

#include <QFile>
#include <QJsonDocument>

namespace morva::test {

SmtpPeer::SmtpPeer(const QStringList& options) {
    // The system's interpreter, which has python3-aiosmtpd.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                             : QStringLiteral("python3");
    process_.start(python, QStringList{QStringLiteral(MORVA_TEST_SUPPORT_DIR "/smtp_peer.py")} + options);
    process_.waitForStarted();
    // The loop ends on a READY line, when the script exits, or after 10 seconds without output; in
    // the last two cases port stays 0. "READY 2525" gives 2525.
    while (port == 0 && process_.waitForReadyRead(10000)) {
        while (process_.canReadLine()) {
            const QByteArray line = process_.readLine().trimmed();
            if (line.startsWith("READY ")) {
                port = line.mid(6).toInt();
                break;
            }
        }
    }
}

QList<QJsonObject> SmtpPeer::stop() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
    }
    QList<QJsonObject> events;
    for (const QByteArray& line : process_.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) events << QJsonDocument::fromJson(line).object();
    return events;
}

SmtpPeer::~SmtpPeer() {
    if (process_.state() != QProcess::NotRunning) stop();
}

QList<QJsonObject> SmtpPeer::only(const QList<QJsonObject>& events, const char* kind) {
    QList<QJsonObject> out;
    for (const QJsonObject& e : events)
        if (e.value("event").toString() == QLatin1String(kind)) out << e;
    return out;
}

}  // namespace morva::test
