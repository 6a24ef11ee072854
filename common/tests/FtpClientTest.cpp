/*
 * Runs the FTP client against a peer on the loopback address and checks both the session and the
 * files left on either side. The fixture provides a plain peer with one account and a temporary
 * local folder; server() fills in the matching settings. Tests prepare files directly on disk, act
 * through the client and then read the disk again, so the client is not checked against its own
 * reports. A separate test starts one peer with a certificate and one without, to cover the rules
 * for TLS.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/FtpClient.h"
#include "tests/support/FakeService.h"
#include "tests/support/FtpPeer.h"

namespace morva::ftp {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    // The marker text keeps a missing file from looking like an empty one in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(sin archivo)");
}

// ASSERT_TRUE needs a function that returns void. When it fails it leaves only this helper, and
// the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FtpClientTest : public ::testing::Test {
protected:
    Server server(const char* password = "clave") const {
        Server s;
        s.host = "127.0.0.1";
        s.port = peer.port();
        s.user = "sucursal";
        s.password = password;
        s.allowPlain = true;  // the plain peer offers no TLS
        return s;
    }
    std::filesystem::path local(const char* name) const { return dir.filePath(name).toStdString(); }

    test::FtpPeer peer{"sucursal", "clave"};
    QTemporaryDir dir;
};

// The old remote file is longer than the new one, so an upload that failed to truncate would leave
// a visible tail. The CR LF and the byte 0xE1, which is not valid UTF-8 here, show that the
// transfer changes no bytes.
TEST_F(FtpClientTest, StoresReplacesFetchesAndDeletesInAFolder) {
    peer.makeFolder("catalogo");
    writeAll(peer.file("catalogo/productos.morvaxml"), "anterior, más largo que el nuevo");
    writeAll(dir.filePath("nuevo"), "nuevo\r\n\xe1");
    Client client(server());
    client.connect();
    ASSERT_TRUE(client.connected());
    client.changeDir("catalogo");
    client.put(local("nuevo"), "productos.morvaxml");
    EXPECT_EQ(readAll(peer.file("catalogo/productos.morvaxml")), QByteArray("nuevo\r\n\xe1"));

    client.get("productos.morvaxml", local("bajado"));
    EXPECT_EQ(readAll(dir.filePath("bajado")), QByteArray("nuevo\r\n\xe1"));
    // The downloaded file must be readable and writable by its owner alone, whatever the umask
    // would have allowed.
    EXPECT_EQ(std::filesystem::status(local("bajado")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    client.remove("productos.morvaxml");
    EXPECT_FALSE(QFile::exists(peer.file("catalogo/productos.morvaxml")));
    // The file is already gone, so the peer's refusal must reach the caller as an Error.
    EXPECT_THROW(client.remove("productos.morvaxml"), Error);
    client.disconnect();
    EXPECT_FALSE(client.connected());
}

TEST_F(FtpClientTest, RefusesAWrongPasswordAndAMissingFolder) {
    Client wrong(server("otra"));
    EXPECT_THROW(wrong.connect(), Error);
    EXPECT_FALSE(wrong.connected());

    Client client(server());
    client.connect();
    EXPECT_THROW(client.changeDir("rep_ventas"), Error);
    // The session stays at the top folder after the refusal.
    writeAll(dir.filePath("ventas"), "v");
    client.put(local("ventas"), "Ventas.morvaxml");
    EXPECT_EQ(readAll(peer.file("Ventas.morvaxml")), QByteArray("v"));
}

// The peer has no such file, so the download fails after the local name is known. The old local
// file must survive, and hidden files are listed as well so that a leftover temporary with a
// leading dot would be noticed.
TEST_F(FtpClientTest, AFailedDownloadLeavesTheLocalFile) {
    writeAll(dir.filePath("Productos.morvaxml"), "local");
    Client client(server());
    client.connect();
    EXPECT_THROW(client.get("productos.morvaxml", local("Productos.morvaxml")), Error);
    EXPECT_EQ(readAll(dir.filePath("Productos.morvaxml")), QByteArray("local"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Productos.morvaxml"})
        << "no partial download is left";
}

TEST(FtpClientTlsTest, ThePasswordGoesOverTlsOrOnlyByChoice) {
    const auto& pki = test::TestPki::get();
    test::FtpPeer tls("sucursal", "clave",
                      {"--cert", QString::fromStdString(pki.serverCertificate.string()), "--key",
                       QString::fromStdString(pki.serverKey.string())});
    test::FtpPeer plain("sucursal", "clave");
    const auto server = [&](int port, bool allowPlain, const std::filesystem::path& ca) {
        Server s;
        s.host = "127.0.0.1";
        s.port = port;
        s.user = "sucursal";
        s.password = "clave";
        s.allowPlain = allowPlain;
        s.caFile = ca.string();
        return s;
    };
    // Offered: the login goes over verified TLS.
    tls.makeFolder("catalogo");
    Client client(server(tls.port(), false, pki.caFile));
    client.connect();
    EXPECT_TRUE(client.connected());
    client.changeDir("catalogo");
    // Allowing a plain login does not waive the certificate check: where TLS is offered, a peer
    // that the given CA does not vouch for is still refused.
    Client untrusted(server(tls.port(), true, pki.otherCaFile));
    EXPECT_THROW(untrusted.connect(), Error);
    // Not offered: refused unless the account was saved to send without it.
    Client refused(server(plain.port(), false, pki.caFile));
    // The specific type lets a caller tell a peer without TLS from other failures.
    EXPECT_THROW(refused.connect(), TlsNotOffered);
    EXPECT_FALSE(refused.connected());
    Client chosen(server(plain.port(), true, pki.caFile));
    chosen.connect();
    EXPECT_TRUE(chosen.connected());
}

}  // namespace
}  // namespace morva::ftp
