/*
 * Checks how the connection file is read and how its server line is split into host, port and
 * database. The first tests write small files into a temporary folder and read them back,
 * expecting ConnectionError for what cannot be used; the last one parses addresses directly,
 * without a file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "schema/DatabaseIni.h"

namespace morva::core {
namespace {

class DatabaseIniTest : public ::testing::Test {
protected:
    QString write(const QByteArray& content) {
        // Truncating lets one test write several cases to the same path. The file is closed when
        // the function returns, so the content is on disk before it is read.
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path();
    }
    QString path() const { return QDir(dir_.path()).filePath(QStringLiteral("BaseDeDatos.ini")); }
    QTemporaryDir dir_;
};

TEST_F(DatabaseIniTest, EngineWordIsComparedExactly) {
    struct Case {
        QByteArray content;
        bool server;
        QString archivos;
    };
    // A difference in case or a trailing space makes the engine word count as local. The files
    // path then is the first line; for a server it is the third.
    const Case cases[] = {
        {"/datos/\nSQLite\n", false, "/datos/"},
        {"/datos/\nJet", false, "/datos/"},  // two lines, no third, no final newline
        {"/datos/\r\nSQLite\r\n", false, "/datos/"},
        {"/datos/\npostgresql\n", false, "/datos/"},
        {"/datos/\nSqlServer\n", false, "/datos/"},
        {"/datos/\nPostgreSQL \n", false, "/datos/"},
        {"db1:5433/morva\nPostgreSQL\n/compartido/\n", true, "/compartido/"},
        {"db1\nSQLServer\n/compartido/\n", true, "/compartido/"},
    };
    for (const Case& c : cases) {
        const DatabaseIni ini = readDatabaseIni(write(c.content));
        EXPECT_EQ(ini.serverEngine(), c.server) << c.content.toStdString();
        EXPECT_EQ(ini.RutaServerArchivos, c.archivos) << c.content.toStdString();
        // A local file needs two lines and a server file three.
        EXPECT_EQ(ini.lines.size(), c.server ? 3 : 2);
    }
}

TEST_F(DatabaseIniTest, MissingFileOrLinesAreConnectionFailures) {
    // Nothing has been written yet, so the file does not exist.
    EXPECT_THROW(readDatabaseIni(path()), ConnectionError);
    // The last case has two lines, enough for a local engine but one short for a server.
    for (const QByteArray& content : {QByteArray(""), QByteArray("/datos/\n"), QByteArray("db1\nPostgreSQL\n")})
        EXPECT_THROW(readDatabaseIni(write(content)), ConnectionError) << content.toStdString();
    // A folder exists but cannot be read as a file, and must fail in the same way.
    QDir(dir_.path()).mkdir(QStringLiteral("otro"));
    EXPECT_THROW(readDatabaseIni(QDir(dir_.path()).filePath(QStringLiteral("otro"))), ConnectionError);
}

TEST_F(DatabaseIniTest, ServerLineNamesHostPortAndDatabase) {
    const ServerAddress full = parseServerAddress(QStringLiteral("db.tienda.mx:5433/morva_centro"));
    EXPECT_EQ(full.host, "db.tienda.mx");
    EXPECT_EQ(full.port, 5433);
    EXPECT_EQ(full.database, "morva_centro");
    // A host alone is enough: port and database take their defaults.
    const ServerAddress bare = parseServerAddress(QStringLiteral("192.168.1.10"));
    EXPECT_EQ(bare.port, 5432);
    EXPECT_EQ(bare.database, "morva_lorimet");
    // Refused are an empty line, a connection option added after a semicolon, a port that is not a
    // number, and spaces in a name.
    for (const char* bad : {"", "servidor;dbname=x", "host:puerto", "host/db name", "a b"})
        EXPECT_THROW(parseServerAddress(QString::fromLatin1(bad)), ConnectionError) << bad;
}

}  // namespace
}  // namespace morva::core
