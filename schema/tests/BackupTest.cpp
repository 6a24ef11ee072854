/*
 * Checks on both engines that a backup can be verified, is private to its owner, replaces an
 * earlier copy only when it succeeds, and reports failures. The tests write into the test
 * database's own folder and pass the dump program by name, which lets a failing command take its
 * place. Cases that need pg_dump are skipped where it is not installed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>

#include "schema/Backup.h"
#include "tests/support/PrivateWrites.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

using test::EngineTest;

class BackupTest : public EngineTest {
protected:
    QString target() { return QDir(testDb().folder()).filePath("Respaldo.db"); }
};

TEST_P(BackupTest, CopyPassesItsCheckAndHoldsTheRows) {
    db().exec(QStringLiteral("UPDATE tbl_app_configuracion SET Valor = '5.13.15' WHERE Id = 12"));
    backupDatabase(db(), target());
    EXPECT_TRUE(verifyBackup(engine(), target()));
    // Only the SQLite copy can be opened as a database here, so the row is read back on that
    // engine alone.
    if (engine() == Engine::SQLite) {
        ConnectionSettings settings;
        settings.path = target();
        Database copy(settings);
        EXPECT_EQ(copy.scalar(QStringLiteral("SELECT Valor FROM tbl_app_configuracion WHERE Id = 12")).toString(),
                  "5.13.15");
    }
}

TEST_P(BackupTest, TheCopyIsReadableByItsOwnerOnly) {
    if (engine() == Engine::PostgreSQL && QStandardPaths::findExecutable("pg_dump").isEmpty())
        GTEST_SKIP() << "sin pg_dump";
    // Under a mask of 022 a new file would normally be readable by all, so the owner-only result
    // must come from the backup itself. The mask belongs to the whole process and is put back
    // right after.
    const mode_t before = umask(022);
    backupDatabase(db(), target(), QStringLiteral("pg_dump"));
    umask(before);
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(target().toStdString()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_P(BackupTest, ACopyReplacesAnEarlierOneWholeAndOnlyOnceItIsSound) {
    if (engine() == Engine::PostgreSQL && QStandardPaths::findExecutable("pg_dump").isEmpty())
        GTEST_SKIP() << "sin pg_dump";
    const QString folder = QDir(testDb().folder()).filePath("respaldos");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString earlier = QDir(folder).filePath("Respaldo.db");
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain text that is no valid backup, so its survival or replacement is easy to tell.
    file.write("copia anterior");
    file.close();
    test::PrivateWriteWatch watch(folder);
    // The command "false" does nothing but exit with a failure, which stands for a dump that
    // breaks off.
    if (engine() == Engine::PostgreSQL) {
        // A dump that fails leaves the earlier copy as it was.
        EXPECT_THROW(backupDatabase(db(), earlier, QStringLiteral("false")), DbError);
        EXPECT_EQ(watch.files(), QStringList{"Respaldo.db"});
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "copia anterior");
        file.close();
    }
    backupDatabase(db(), earlier, QStringLiteral("pg_dump"));
    EXPECT_TRUE(verifyBackup(engine(), earlier));
    // Only the final name is expected, so a temporary file left behind would fail the test.
    EXPECT_EQ(watch.files(), QStringList{"Respaldo.db"});
    EXPECT_EQ(watch.notPrivate(), QStringList{});
}

TEST_P(BackupTest, FailuresAreReportedNotPassedOver) {
    // A folder where the file should go: the copy cannot be made.
    ASSERT_TRUE(QDir().mkpath(target()));
    EXPECT_THROW(backupDatabase(db(), target()), DbError);
    // A damaged copy fails its check.
    const QString damaged = target() + QStringLiteral(".roto");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' have a plausible size but no valid header, so the check has to look at the
    // content.
    file.write(QByteArray(8192, 'x'));
    file.close();
    EXPECT_FALSE(verifyBackup(engine(), damaged));
    // A missing file gives false rather than an exception.
    EXPECT_FALSE(verifyBackup(engine(), target() + QStringLiteral(".falta")));
}

TEST_P(BackupTest, ServerDumpOnlyWhenEnabled) {
    if (engine() != Engine::PostgreSQL) GTEST_SKIP() << "sólo el servidor usa pg_dump";
    // An empty program name means that server dumps are off; the call throws and leaves no file.
    EXPECT_THROW(backupDatabase(db(), target(), QString()), DbError);
    EXPECT_FALSE(QFile::exists(target()));
}

TEST_P(BackupTest, DeletionBackupIsNamedAfterTheDatabaseAndTheMoment) {
    // Single digits show the padding: 7:08:09 and 12 ms become 07_08_09_012.
    const QDateTime now(QDate(2024, 3, 5), QTime(7, 8, 9, 12));
    const QString stamp = QStringLiteral("_05_Mar_2024_07_08_09_012.res");
    const QString path = deletionBackupPath(db(), QStringLiteral("/srv/morva"), now);
    if (engine() == Engine::PostgreSQL) {
        EXPECT_EQ(path, QStringLiteral("/srv/morva/") + db().settings().database + stamp);
    } else {
        // With SQLite the given folder is not used: the backup goes beside the database file.
        EXPECT_EQ(path, QFileInfo(db().settings().path).dir().filePath(QStringLiteral("prueba") + stamp));
    }
}

MORVA_ON_BOTH_ENGINES(BackupTest);

}  // namespace
}  // namespace morva::db
