#include <gtest/gtest.h>

#include "common/SmtpSender.h"
#include "tests/support/FakeService.h"
#include "tests/support/SmtpPeer.h"

namespace morva {
namespace {

using test::SmtpPeer;

QStringList peerTls(bool implicit) {
    const auto& pki = test::TestPki::get();
    QStringList options{"--cert", QString::fromStdString(pki.serverCertificate.string()), "--key",
                        QString::fromStdString(pki.serverKey.string())};
    if (implicit) options << "--implicit";
    return options + QStringList{"--user", "usuario", "--password", "secreta"};
}

SmtpServer serverAt(int port) {
    SmtpServer s;
    s.host = "127.0.0.1";
    s.port = port;
    s.user = "usuario";
    s.password = "secreta";
    s.caFile = test::TestPki::get().caFile.string();
    s.timeoutMs = 20000;
    return s;
}

MailMessage message() {
    MailMessage m;
    m.from = "ventas@empresa.mx";
    m.to = {"cliente@correo.mx"};
    m.subject = "Prueba";
    m.parts = {{"Hola", {}}};
    return m;
}

TEST(SmtpSenderTest, Port465SpeaksTlsFromTheFirstByte) {
    EXPECT_EQ(smtpUrl(serverAt(465)), "smtps://127.0.0.1:465");
    EXPECT_EQ(smtpUrl(serverAt(587)), "smtp://127.0.0.1:587");
    SmtpPeer peer(peerTls(true));
    ASSERT_GT(peer.port, 0);
    SmtpServer s = serverAt(peer.port);
    s.implicitTls = true;  // what port 465 means, on a port a test may open
    EXPECT_TRUE(sendMail(s, message()).sent());
    const auto events = peer.stop();
    ASSERT_EQ(SmtpPeer::only(events, "auth").size(), 1);
    EXPECT_TRUE(SmtpPeer::only(events, "auth")[0].value("tls").toBool());
    EXPECT_EQ(SmtpPeer::only(events, "message").size(), 1);
}

TEST(SmtpSenderTest, APasswordGoesWithoutTlsOnlyByChoice) {
    struct Case {
        bool tlsOffered;
        bool allowPlain;
        SmtpResult::Outcome outcome;
        bool loggedInOverTls;
    };
    using Outcome = SmtpResult::Outcome;
    const Case cases[] = {
        {true, false, Outcome::Sent, true},
        {true, true, Outcome::Sent, true},  // offered: TLS anyway
        {false, false, Outcome::TlsNotOffered, false},
        {false, true, Outcome::Sent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tlsOffered) + std::to_string(c.allowPlain));
        SmtpPeer peer(c.tlsOffered ? peerTls(false) : QStringList{"--user", "usuario", "--password", "secreta"});
        SmtpServer s = serverAt(peer.port);
        s.allowPlain = c.allowPlain;
        SmtpSession session(s);
        EXPECT_EQ(session.connect().outcome, c.outcome);
        if (c.outcome == Outcome::Sent) EXPECT_TRUE(session.send(message()).sent());
        else EXPECT_EQ(session.send(message()).outcome, c.outcome);
        session.disconnect();
        const auto events = peer.stop();
        const auto auths = SmtpPeer::only(events, "auth");
        if (c.outcome != Outcome::Sent) {
            EXPECT_TRUE(auths.isEmpty()) << "the password never left";
            EXPECT_TRUE(SmtpPeer::only(events, "message").isEmpty());
            continue;
        }
        ASSERT_FALSE(auths.isEmpty());
        EXPECT_EQ(auths[0].value("tls").toBool(), c.loggedInOverTls);
    }
}

}  // namespace
}  // namespace morva
