/*
 * Sends invoice mails to a local SMTP peer and reads back what the peer saw. Each test starts a
 * peer, points the settings at its port, sends through the fixture and then stops the peer to
 * collect its events. The main concern is when a password or message may leave: over verified TLS,
 * or in plain text only if the account allows it. Settings persist within a test, so later sends
 * inherit earlier changes.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "pos/invoicing/InvoiceMail.h"
#include "tests/support/FakeService.h"
#include "tests/support/SmtpPeer.h"

namespace morva::invoicing::test {
namespace {

using morva::test::SmtpPeer;

QList<QJsonObject> only(const QList<QJsonObject>& events, const char* kind) { return SmtpPeer::only(events, kind); }

class InvoiceMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The names must match those that send passes on, since the attachments are looked up in
        // this directory.
        for (const char* name : {"A125_UUID-1.pdf", "A125_UUID-1.xml"}) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("contenido de ") + name);
        }
        // The ports given here, 2525 and the 1 below, are not the peer's. Sending works only if a
        // port written after the host, or one set later on the account, takes precedence.
        settings.account = {"facturas@empresa.mx", "", "", "usuario", "secreta", "2525"};
        settings.ConfSMTPPuerto = "1";
        settings.ConfMensajeCorreo = "Gracias por su compra";
        settings.ConfMensajeSiempre = "0";
        settings.ConfNombreEmpresa = "Abarrotes";
        settings.ConfRazonSocial = "Abarrotes SA";
        settings.webAddress = "https://morva.example";
        settings.caFile = morva::test::TestPki::get().caFile.string();
    }
    // Builds a new mailer per call, so changes to the settings take effect on the next send.
    QString send(const QString& correo2 = {}, const QString& copia = {}) {
        InvoiceMailer mailer(
            settings,
            [this](const QString& initial) {
                // Stands in for the message question: counts it and accepts the proposed text
                // unchanged.
                ++asked;
                return initial;
            },
            [](const std::function<void()>& work) { work(); });
        QString sent = mailer.EnviarCorreoFactura("A125_UUID-1.xml", "A125_UUID-1.pdf", dir.path(), "cliente@correo.mx",
                                                  correo2, copia, "A125", "6");
        // Read while the mailer still exists; it is gone once this function returns.
        tlsNotOffered = mailer.lastTlsNotOffered();
        return sent;
    }
    // Arguments that make the peer offer STARTTLS with the test CA's server certificate.
    QStringList tlsPeer() const {
        const auto& pki = morva::test::TestPki::get();
        return {"--cert", QString::fromStdString(pki.serverCertificate.string()), "--key",
                QString::fromStdString(pki.serverKey.string())};
    }

    QTemporaryDir dir;
    InvoiceMailSettings settings;
    int asked = 0;
    bool tlsNotOffered = false;
};

TEST_F(InvoiceMailTest, PlainSendingWithHostPortOneRecipientAndThePartsInOrder) {
    SmtpPeer peer({"--user", "usuario", "--password", "secreta"});
    // Without a port the peer has not started, and the rest would fail for the wrong reason.
    ASSERT_GT(peer.port, 0);
    settings.account.ConfSMTPServer = QStringLiteral("127.0.0.1:%1").arg(peer.port);
    // The server offers no TLS: the password goes only once the account says so.
    EXPECT_EQ(send(), "False");
    EXPECT_TRUE(tlsNotOffered);
    settings.ConfCorreoSinCifrar = "1";
    EXPECT_EQ(send(), "True");
    EXPECT_FALSE(tlsNotOffered);
    // ConfMensajeSiempre is "0", so the configured message is used without asking.
    EXPECT_EQ(asked, 0);
    const auto events = peer.stop();
    const auto messages = only(events, "message");
    // Two sends but one message: the first was given up before any mail was handed over.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].value("rcpt").toVariant().toStringList(), QStringList{"cliente@correo.mx"});
    const QString data = messages[0].value("data").toString();
    EXPECT_TRUE(data.contains("Subject: Factura: A125 Enviada por: Abarrotes - Abarrotes SA")) << data.toStdString();
    EXPECT_TRUE(data.contains("X-Mailer: Cliente"));
    const qsizetype text1 = data.indexOf("Factura generada en Morva Lorimet 6");
    const qsizetype pdf = data.indexOf("filename=\"A125_UUID-1.pdf\"");
    // Starts one past the first hit to find the second copy of the text. Each attachment follows
    // its own text part, so the order is text, PDF, text, XML.
    const qsizetype text2 = data.indexOf("Factura generada en Morva Lorimet 6", text1 + 1);
    const qsizetype xml = data.indexOf("filename=\"A125_UUID-1.xml\"");
    EXPECT_TRUE(text1 >= 0 && text1 < pdf && pdf < text2 && text2 < xml) << data.toStdString();
    // A single login shows that the password was not sent during the first attempt.
    ASSERT_EQ(only(events, "auth").size(), 1);
    EXPECT_TRUE(only(events, "auth")[0].value("ok").toBool());
}

TEST_F(InvoiceMailTest, StartTlsVerifiedAndRequiredWhenAsked) {
    {
        SmtpPeer peer(tlsPeer() + QStringList{"--user", "usuario", "--password", "secreta"});
        // No port follows the host here, so the one set on the account is used, ahead of the
        // general setting of 1.
        settings.account.ConfSMTPServer = "127.0.0.1";
        settings.account.ConfSMTPPuerto = QString::number(peer.port);
        settings.ConfUsarTLS = "1";
        EXPECT_EQ(send("otro@correo.mx", "copia@empresa.mx"), "True");
        const auto events = peer.stop();
        ASSERT_EQ(only(events, "auth").size(), 1);
        EXPECT_TRUE(only(events, "auth")[0].value("tls").toBool());
        // Customer first, then the second address, then the copy.
        EXPECT_EQ(only(events, "message").at(0).value("rcpt").toVariant().toStringList(),
                  (QStringList{"cliente@correo.mx", "otro@correo.mx", "copia@empresa.mx"}));
    }
    {
        SmtpPeer peer({"--user", "usuario", "--password", "secreta"});  // no STARTTLS offered
        settings.account.ConfSMTPPuerto = QString::number(peer.port);
        settings.ConfCorreoSinCifrar = "1";  // TLS asked for beats the plain choice
        EXPECT_EQ(send(), "False");
        EXPECT_TRUE(tlsNotOffered);
        const auto events = peer.stop();
        // Neither the password nor the message may have reached a peer without TLS.
        EXPECT_TRUE(only(events, "auth").isEmpty());
        EXPECT_TRUE(only(events, "message").isEmpty());
    }
    {
        SmtpPeer peer(tlsPeer());  // plain sending still switches to TLS, and verifies it
        settings.ConfUsarTLS = "0";
        settings.account.ConfSMTPServer = QStringLiteral("127.0.0.1:%1").arg(peer.port);
        // This CA did not issue the peer's certificate, so verification must fail.
        // ConfCorreoSinCifrar is still "1" from the block above, and even so there is no falling
        // back to plain text.
        settings.caFile = morva::test::TestPki::get().otherCaFile.string();
        EXPECT_EQ(send(), "False");
        EXPECT_TRUE(only(peer.stop(), "message").isEmpty());
    }
}

TEST_F(InvoiceMailTest, MessageQuestionAndMissingFile) {
    // The peer asks for no login, so user and password are cleared below and mail goes without
    // authentication.
    SmtpPeer peer({});
    settings.account.ConfSMTPServer = QStringLiteral("127.0.0.1:%1").arg(peer.port);
    settings.account.ConfSMPTUser.clear();
    settings.account.ConfSMTPPass.clear();
    settings.ConfMensajeSiempre = "1";
    EXPECT_EQ(send(), "True");
    EXPECT_EQ(asked, 1);
    QFile::remove(dir.filePath("A125_UUID-1.pdf"));
    EXPECT_EQ(send(), "False");
    // The single message is the one sent while both files existed; with the PDF missing, nothing
    // is delivered, not even the XML alone.
    EXPECT_EQ(only(peer.stop(), "message").size(), 1);
}

}  // namespace
}  // namespace morva::invoicing::test
