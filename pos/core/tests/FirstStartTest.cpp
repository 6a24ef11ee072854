#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>
#include <QThread>
#include <chrono>
#include <functional>
#include <future>
#include <utility>

#include "common/IniFile.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/FirstStart.h"
#include "pos/core/ProgramFolder.h"
#include "pos/core/tests/EmbeddedStartup.h"
#include "reporting/ShippedTemplates.h"
#include "schema/CompanyFiles.h"
#include "schema/Database.h"
#include "tests/support/ReadOnlyFile.h"

namespace morva::core {
namespace {

// A disk of its own, `size` big (tmpfs), mounted over `folder` while it
// lives. Only a process the system lets mount gets one: the superuser,
// outside most containers.
class SmallDisk {
public:
    SmallDisk(QString folder, const QByteArray& size) : folder_(std::move(folder)) {
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           ("size=" + size + ",mode=0700").constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Leaves the disk `left` bytes.
    void fill(qint64 left) const {
        QFile filler(fillerFile());
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, '\0');
        for (qint64 fill = QStorageInfo(folder_).bytesAvailable() - left; fill > 0; fill -= block.size())
            ASSERT_EQ(filler.write(block), block.size());
    }
    void empty() const { ASSERT_TRUE(QFile::remove(fillerFile())); }

private:
    QString fillerFile() const { return QDir(folder_).filePath(QStringLiteral("relleno")); }

    QString folder_;
    bool mounted_ = false;
};

class FirstStartTest : public test::EmbeddedStartup {
protected:
    QString file(const QString& name) const { return QDir(home()).filePath(name); }
    void stopBefore(FirstStartStep step) const { runFirstStart(ProgramFolder(home()), step); }
    void writeBytes(const QString& name, const QByteArray& bytes) const {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    QByteArray readBytes(const QString& name) const {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // Databases being made and key files being written.
    QStringList halfMade() const {
        return QDir(home()).entryList({QStringLiteral("*.nuev*")}, QDir::Files | QDir::Hidden);
    }
    bool restart() {
        ctx.reset();
        messages.texts.clear();
        messages.details.clear();
        return start(home());
    }

    // What a finished first start leaves, seen through the context it started.
    void expectFinished() const {
        EXPECT_FALSE(QFileInfo::exists(file(kFirstStartMarkerFile)));
        EXPECT_FALSE(QFileInfo::exists(file(kFirstStartLockFile)));
        EXPECT_FALSE(ProgramFolder(home()).isFirstStart());
        EXPECT_EQ(readBytes(kDatabaseIniFile), (home() + "/\nSQLite\n").toUtf8());
        const QStringList xml{QStringLiteral("*.xml")};
        EXPECT_EQ(QDir(file(QStringLiteral("Reportes"))).entryList(xml, QDir::Files),
                  QDir(report::shippedTemplatesFolder()).entryList(xml, QDir::Files));
        EXPECT_EQ(ctx->cnn().scalar(QStringLiteral("select Empresa from Tbl_app_empresas where Id = 1")).toString(),
                  "Principal");
        EXPECT_EQ(ctx->conf().ConfTamProducto, 350);  // a row of the per-machine database
        EXPECT_NE(ctx->installation().secrets(), nullptr);
        EXPECT_EQ(halfMade(), QStringList());
    }
};

// Wherever a first start stopped (a power cut, the program killed), the next
// start finishes it.
TEST_F(FirstStartTest, TheNextStartFinishesAFirstStartStoppedAfterAnyStep) {
    for (int step = 0; step <= static_cast<int>(FirstStartStep::Done); ++step) {
        SCOPED_TRACE(step);
        ctx.reset();
        ASSERT_TRUE(QDir(home()).removeRecursively());
        stopBefore(static_cast<FirstStartStep>(step));
        EXPECT_EQ(ProgramFolder(home()).isFirstStart(), step != static_cast<int>(FirstStartStep::Done));
        ASSERT_TRUE(restart()) << messages.texts.join('\n').toStdString();
        expectFinished();
    }
}

// What a stop in the middle of a step leaves holds no rows, and is made again.
TEST_F(FirstStartTest, WhatAStopInsideAStepLeftIsMadeAgain) {
    const struct {
        const char* left;
        FirstStartStep stop;
        std::function<void()> leave;
    } cases[] = {
        {"a main database being made", FirstStartStep::MainDatabase,
         [&] {
             writeBytes(kMainDatabaseFile + ".nueva", QByteArray(8192, 'x'));
             writeBytes(kMainDatabaseFile + ".nueva-wal", QByteArray(4096, 'x'));
         }},
        {"an empty main database file", FirstStartStep::MainDatabase, [&] { writeBytes(kMainDatabaseFile, {}); }},
        {"a per-machine database without rows", FirstStartStep::MachineDatabase,
         [&] {
             db::ConnectionSettings settings;
             settings.path = file(kMachineDatabaseFile);
             db::Database(settings).exec(QStringLiteral("create table tbl_app_configuracion (Id integer)"));
         }},
        {"a key file a power cut left empty", FirstStartStep::MainDatabase,
         [&] { writeBytes(QStringLiteral("Instalacion.key"), {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        ctx.reset();
        ASSERT_TRUE(QDir(home()).removeRecursively());
        stopBefore(c.stop);
        c.leave();
        ASSERT_TRUE(restart()) << messages.texts.join('\n').toStdString() << messages.details.join('\n').toStdString();
        expectFinished();
    }
}

// What the owner wrote by hand while the first start was unfinished stays:
// the server login, and a BaseDeDatos.ini of its own.
TEST_F(FirstStartTest, WhatTheOwnerWroteInBetweenIsKept) {
    stopBefore(FirstStartStep::MainDatabase);
    IniFile(file(QStringLiteral("Instalacion.ini")).toStdString(), IniFile::Encoding::Utf8)
        .writeString("Servidor", "Usuario", "caja1");
    const QByteArray ini = (home() + "\nSQLite\n").toUtf8();  // no slash after the folder
    writeBytes(kDatabaseIniFile, ini);
    ASSERT_TRUE(restart()) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(readBytes(kDatabaseIniFile), ini);
    EXPECT_EQ(ctx->installation().serverLogin().user, "caja1");
    EXPECT_FALSE(ProgramFolder(home()).isFirstStart());
}

// The second of two programs opened at once on a new folder waits for the
// first one's turn, and then finds its work done.
TEST_F(FirstStartTest, TwoProgramsOpenedAtOnceTakeTurns) {
    ASSERT_TRUE(QDir().mkpath(home()));
    QLockFile first(file(kFirstStartLockFile));
    first.setStaleLockTime(0);
    ASSERT_TRUE(first.tryLock());
    auto second = std::async(std::launch::async, [&] { runFirstStart(ProgramFolder(home())); });
    for (int tries = 0; tries < 1000 && !QFileInfo::exists(file(kFirstStartMarkerFile)); ++tries) QThread::msleep(10);
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_TRUE(QFileInfo::exists(file(kFirstStartMarkerFile)));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("Reportes"))));
    first.unlock();
    second.get();
    ASSERT_TRUE(start(home())) << messages.texts.join('\n').toStdString();
    expectFinished();
}

// The marker tells it apart from a first start: the program says what the
// start-up says of a missing BaseDeDatos.ini, and the databases stay.
TEST_F(FirstStartTest, AFinishedInstallationThatLostItsDatabaseIniIsNotMadeAgain) {
    ASSERT_TRUE(start(home()));
    ctx->cnn().exec(QStringLiteral("update Tbl_App_Configuracion set Valor = '8' where Id = 70"));
    ctx.reset();
    ASSERT_TRUE(QFile::remove(file(kDatabaseIniFile)));
    const QByteArray main = readBytes(kMainDatabaseFile);
    EXPECT_FALSE(restart());
    EXPECT_EQ(messages.texts, QStringList{texts::kBaseInaccesible});
    EXPECT_FALSE(QFileInfo::exists(file(kDatabaseIniFile)));
    EXPECT_EQ(readBytes(kMainDatabaseFile), main);
}

// A first start that finds a database with rows (made by the run that
// stopped, or put there by hand) uses it as it is.
TEST_F(FirstStartTest, ADatabaseThatHoldsRowsIsNeverMadeAgain) {
    ASSERT_TRUE(start(home()));
    ctx->cnn().exec(QStringLiteral("update Tbl_App_Configuracion set Valor = '8' where Id = 70"));
    ctx->cnn2().exec(QStringLiteral("update Tbl_App_Configuracion set Valor = '420' where Id = 26"));
    ctx.reset();
    // As a first start that stopped before BaseDeDatos.ini leaves them.
    ASSERT_TRUE(QFile::remove(file(kDatabaseIniFile)));
    writeBytes(kFirstStartMarkerFile, {});
    struct stat main {
    }, machine{};
    ASSERT_EQ(::stat(QFile::encodeName(file(kMainDatabaseFile)).constData(), &main), 0);
    ASSERT_EQ(::stat(QFile::encodeName(file(kMachineDatabaseFile)).constData(), &machine), 0);
    ASSERT_TRUE(restart()) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(ctx->conf().ConfIVA, 8);
    EXPECT_EQ(ctx->conf().ConfTamProducto, 420);
    EXPECT_FALSE(ProgramFolder(home()).isFirstStart());
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(file(kMainDatabaseFile)).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, main.st_ino);
    ASSERT_EQ(::stat(QFile::encodeName(file(kMachineDatabaseFile)).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, machine.st_ino);
}

// A damaged file may hold rows nobody can read: it stays as it is and is
// named until the owner moves it away; then the first start finishes.
TEST_F(FirstStartTest, ADamagedDatabaseIsKeptAndNamed) {
    stopBefore(FirstStartStep::MainDatabase);
    const QByteArray damaged(8192, 'x');
    writeBytes(kMainDatabaseFile, damaged);
    EXPECT_FALSE(restart());
    EXPECT_EQ(messages.texts,
              QStringList{texts::kBaseInaccesible + '\n' + texts::archivoDanado(file(kMainDatabaseFile))});
    EXPECT_EQ(readBytes(kMainDatabaseFile), damaged);
    EXPECT_TRUE(ProgramFolder(home()).isFirstStart());
    ASSERT_TRUE(QFile::rename(file(kMainDatabaseFile), file(QStringLiteral("Morva_Lorimet.danada"))));
    ASSERT_TRUE(restart()) << messages.texts.join('\n').toStdString();
    expectFinished();
}

// A disk that fills during the first start: the folder and the reason, in
// the box and in Arranque.log (the half-made database gives its space back),
// and the next start with room finishes it. A disk full from the first step
// on keeps no log: there is no room for one.
TEST_F(FirstStartTest, AFullDiskNamesTheFolderAndTheReasonAndTheNextStartFinishes) {
    SmallDisk disk(dir_.path(), "16m");
    if (!disk.mounted()) GTEST_SKIP() << "this system lets no test mount a disk of its own";
    const struct {
        FirstStartStep stop;
        qint64 left;  // less than a company database takes
        bool logged;
    } cases[] = {{FirstStartStep::MainDatabase, 64 * 1024, true}, {FirstStartStep::Begin, 0, false}};
    const QString message = texts::kBaseInaccesible + '\n' + texts::carpetaNoPreparada(home(), texts::kDiscoLleno);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stop));
        ctx.reset();
        ASSERT_TRUE(QDir(home()).removeRecursively());
        stopBefore(c.stop);
        disk.fill(c.left);
        EXPECT_FALSE(restart());
        EXPECT_EQ(messages.texts, QStringList{message}) << messages.details.join('\n').toStdString();
        ASSERT_EQ(messages.details.size(), 1);
        EXPECT_FALSE(messages.details.first().isEmpty());
        EXPECT_EQ(halfMade(), QStringList());
        EXPECT_TRUE(ProgramFolder(home()).isFirstStart());
        EXPECT_EQ(readBytes(QStringLiteral("Arranque.log"))
                      .startsWith(("2024-05-17 10:30:00 " + QString(message).replace('\n', ' ')).toUtf8()),
                  c.logged);
        disk.empty();
        ASSERT_TRUE(restart()) << messages.texts.join('\n').toStdString();
        expectFinished();
    }
}

// The superuser meets the immutable folder; its owner may always make it
// writable again, and the first start does.
TEST_F(FirstStartTest, AFolderItMayNotWriteIsNamedWithTheReason) {
    if (::geteuid() != 0) GTEST_SKIP() << "a folder's owner makes it writable again";
    stopBefore(FirstStartStep::MainDatabase);
    ASSERT_TRUE(morva::test::setReadOnly(home(), true));
    const bool started = restart();
    morva::test::setReadOnly(home(), false);
    EXPECT_FALSE(started);
    EXPECT_EQ(messages.texts, QStringList{texts::kBaseInaccesible + '\n' +
                                          texts::carpetaNoPreparada(home(), texts::kSinPermisoEscribir)});
    ASSERT_TRUE(restart()) << messages.texts.join('\n').toStdString();
    expectFinished();
}

}  // namespace
}  // namespace morva::core
