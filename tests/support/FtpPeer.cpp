/*
 * Starts the Python FTP server as a child process and learns its port from what it prints. The
 * constructor blocks until the READY line arrives, so port() is usable at once. The destructor
 * ends the child by closing its standard input, and by force after ten seconds.
 */
#include "tests/support/FtpPeer.h"

#include <QDir>
#include <QFile>

namespace morva::test {

FtpPeer::FtpPeer(const QString& user, const QString& password, const QStringList& options) {
    // The system's interpreter, which has python3-pyftpdlib and python3-openssl.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                             : QStringLiteral("python3");
    QStringList arguments{QStringLiteral(MORVA_TEST_SUPPORT_DIR "/ftp_peer.py"),
                          QStringLiteral("--root"),
                          root_.path(),
                          QStringLiteral("--user"),
                          user,
                          QStringLiteral("--password"),
                          password};
    process_.start(python, arguments + options);
    process_.waitForStarted();
    // Each wait for output lasts at most ten seconds, and port_ stays 0 if none brings a READY
    // line. From "READY 2121", mid(6) leaves "2121".
    while (port_ == 0 && process_.waitForReadyRead(10000)) {
        while (process_.canReadLine()) {
            const QByteArray line = process_.readLine().trimmed();
            if (line.startsWith("READY ")) port_ = line.mid(6).toInt();
        }
    }
}

FtpPeer::~FtpPeer() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

void FtpPeer::makeFolder(const QString& path) const { QDir(root_.path()).mkpath(path); }

}  // namespace morva::test
