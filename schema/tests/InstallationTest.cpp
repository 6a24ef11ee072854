/*
 * Checks that a server password typed in clear into the settings file still works and is sealed
 * there by the first read, and that company and file names keep to a narrow set of characters.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/IniFile.h"
#include "common/SecretBox.h"
#include "schema/CompanyFiles.h"
#include "schema/Installation.h"

namespace morva::core {
namespace {

TEST(InstallationTest, ClearServerPasswordIsReadAndSealedInPlace) {
    QTemporaryDir dir;
    Installation installation(dir.path());
    {
        IniFile file(installation.settingsFile().toStdString(), IniFile::Encoding::Utf8);
        file.writeString("Servidor", "Usuario", "morva");
        file.writeString("Servidor", "Password", "Clave Servidor");
        file.writeString("Servidor", "Esquema", "tienda");
    }
    // This call also rewrites the file, so the text on disk is looked at only after it.
    const ServerLogin first = installation.serverLogin();
    EXPECT_EQ(first.user, "morva");
    EXPECT_EQ(first.password, "Clave Servidor");
    EXPECT_EQ(first.schema, "tienda");

    QFile file(installation.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("Clave Servidor"));
    EXPECT_TRUE(text.contains("aes256gcm:"));
    // A new Installation has only the file to go by, which shows that the sealed form can be
    // opened again.
    EXPECT_EQ(Installation(dir.path()).serverLogin().password, "Clave Servidor");
}

TEST(CompanyFilesTest, OnlyLettersAndDigitsMakeACompanyName) {
    for (const char* good : {"Sucursal2", "Peñasco", "NORTE"})
        EXPECT_TRUE(isValidCompanyName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", "Mi Tienda", "../x", "a/b", "a.b", "a_b", "Norte\\", "a\tb"})
        EXPECT_FALSE(isValidCompanyName(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(companyDatabaseFile("Norte"), "Morva_Lorimet_Norte.db");
    EXPECT_TRUE(isPlainFileName("Morva_Lorimet_Norte.db"));
    // A file name may hold the dots and underscores a company name may not, but no leading dot,
    // space or path separator.
    for (const char* bad : {"", "..", ".oculto", "../Morva_Lorimet.db", "/etc/passwd", "a b.db", "c:\\x.db"})
        EXPECT_FALSE(isPlainFileName(QString::fromUtf8(bad))) << bad;
}

}  // namespace
}  // namespace morva::core
