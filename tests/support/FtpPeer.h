#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace morva::test {

// The pyftpdlib peer of tests/support on 127.0.0.1, serving a fresh folder to
// one user (options: --cert/--key to offer AUTH TLS); it stops with the
// object.
class FtpPeer {
public:
    FtpPeer(const QString& user, const QString& password, const QStringList& options = {});
    ~FtpPeer();
    FtpPeer(const FtpPeer&) = delete;
    FtpPeer& operator=(const FtpPeer&) = delete;

    int port() const { return port_; }
    // The served folder; `path` is relative to it.
    QString file(const QString& path) const { return root_.filePath(path); }
    void makeFolder(const QString& path) const;

private:
    QTemporaryDir root_;
    QProcess process_;
    int port_ = 0;
};

}  // namespace morva::test
