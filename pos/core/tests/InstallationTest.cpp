/*
 * Checks how the server login is read from the installation's settings file and which company and
 * file names are accepted. The login tests write a clear password with IniFile, call serverLogin
 * and then read the raw file to see whether the password was sealed there. The name tests run
 * lists of good and bad names through the two checks.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/IniFile.h"
#include "common/SecretBox.h"
#include "pos/core/CompanyFiles.h"
#include "pos/core/Installation.h"
#include "pos/core/testing/CoreFixture.h"

namespace morva::core {
namespace {

TEST(InstallationTest, ClearServerPasswordIsReadAndSealedInPlace) {
    QTemporaryDir dir;
    Installation installation(dir.path());
    {
        // The inner scope ends the writer before the login is read from the same file.
        IniFile file(installation.settingsFile().toStdString(), IniFile::Encoding::Utf8);
        file.writeString("Servidor", "Usuario", "morva");
        file.writeString("Servidor", "Password", "Clave Servidor");
        file.writeString("Servidor", "Esquema", "tienda");
    }
    const ServerLogin first = installation.serverLogin();
    EXPECT_EQ(first.user, "morva");
    EXPECT_EQ(first.password, "Clave Servidor");
    EXPECT_EQ(first.schema, "tienda");

    QFile file(installation.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("Clave Servidor"));
    EXPECT_TRUE(text.contains("aes256gcm:"));
    // A second Installation on the same folder gets the clear password back from the sealed text,
    // so nothing depends on what the first object remembers.
    EXPECT_EQ(Installation(dir.path()).serverLogin().password, "Clave Servidor");
}

TEST(InstallationTest, ReadOnlyFileKeepsItsClearPasswordAndAMissingUserIsRefused) {
    QTemporaryDir dir;
    Installation installation(dir.path());
    EXPECT_THROW(installation.serverLogin(), std::runtime_error);  // no file: no login, no default
    {
        IniFile file(installation.settingsFile().toStdString(), IniFile::Encoding::Utf8);
        file.writeString("Servidor", "Usuario", "morva");
        file.writeString("Servidor", "Password", "Clave Servidor");
    }
    ASSERT_TRUE(test::setReadOnly(installation.settingsFile(), true));
    const ServerLogin login = installation.serverLogin();
    // Made writable again before the checks, since a failing ASSERT leaves the test at once.
    test::setReadOnly(installation.settingsFile(), false);
    EXPECT_EQ(login.user, "morva");
    EXPECT_EQ(login.password, "Clave Servidor");
    QFile file(installation.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Clave Servidor"));  // left as it was
}

TEST(CompanyFilesTest, CompanyNamesRefuseOnlySeparatorsAndDotFolders) {
    // Dots are refused only when they are the whole name: "...x" passes, while "." and ".." do
    // not.
    for (const char* good : {"Sucursal2", "Peñasco", "NORTE", "Mi Tienda", "a.b", "a_b", "Tienda #1 (Centro)", "...x"})
        EXPECT_TRUE(isValidCompanyName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "Norte\\", "/"})
        EXPECT_FALSE(isValidCompanyName(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(companyDatabaseFile("Norte"), "Morva_Lorimet_Norte.db");
    for (const char* good : {"Morva_Lorimet_Norte.db", "Morva_Lorimet_Mi Tienda.db"})
        EXPECT_TRUE(isPlainFileName(QString::fromUtf8(good))) << good;
    // File names are held to more than company names: a leading dot, a drive path and a line break
    // are refused too.
    for (const char* bad : {"", "..", ".oculto", "../Morva_Lorimet.db", "/etc/passwd", "c:\\x.db", "a\nb.db"})
        EXPECT_FALSE(isPlainFileName(QString::fromUtf8(bad))) << bad;
}

}  // namespace
}  // namespace morva::core
