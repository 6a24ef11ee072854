#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>

namespace morva::test {

// The aiosmtpd peer of tests/support on 127.0.0.1 (options: --cert/--key for
// STARTTLS, with --implicit for TLS from the first byte, --user/--password for AUTH, --refuse a,b to answer those
// recipients 550); it stops with the object.
class SmtpPeer {
public:
    explicit SmtpPeer(const QStringList& options);
    ~SmtpPeer();
    SmtpPeer(const SmtpPeer&) = delete;
    SmtpPeer& operator=(const SmtpPeer&) = delete;

    // Stops the peer and gives its events (JSON lines: auth, message).
    QList<QJsonObject> stop();
    // The events of one kind.
    static QList<QJsonObject> only(const QList<QJsonObject>& events, const char* kind);

    int port = 0;

private:
    QProcess process_;
};

}  // namespace morva::test
