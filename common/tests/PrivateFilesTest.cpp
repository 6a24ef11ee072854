#include "common/PrivateFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "tests/support/Accounts.h"
#include "tests/support/Destinations.h"
#include "tests/support/PrivateWrites.h"

namespace morva::privatefiles {
namespace {

namespace fs = std::filesystem;
using morva::test::given;
using morva::test::PrivateWriteWatch;

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no se lee)");
}

void write(const QString& path, const QByteArray& content, QFile::Permissions mode) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    ASSERT_TRUE(file.setPermissions(mode));
}

const QFile::Permissions kShared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

TEST(PrivateFilesTest, ANewFileIsMadePrivateNotMadePrivateAfterwards) {
    QTemporaryDir folder;
    const QString kept = folder.filePath("Arranque.log");
    write(kept, "linea anterior\n", kShared);
    PrivateWriteWatch watch(folder.path());

    createFile(folder.filePath("Respaldo.db").toStdString());
    EXPECT_EQ(watch.modeChanges(), QStringList{}) << "created with its final mode";
    EXPECT_EQ(QFileInfo(folder.filePath("Respaldo.db")).size(), 0);

    createFile(kept.toStdString());
    EXPECT_EQ(read(kept), "linea anterior\n") << "an existing file keeps its content";
    EXPECT_EQ(watch.notPrivate(), QStringList{});

    EXPECT_THROW(createFile(folder.filePath("falta/Respaldo.db").toStdString()), fs::filesystem_error);
}

TEST(PrivateFilesTest, AReplacementIsPrivateBeforeItsFirstByteAndTakesTheFilesPlaceWhole) {
    QTemporaryDir folder;
    const QString target = folder.filePath("exportacion.txt");
    write(target, "copia anterior", kShared);
    // A reader of the old copy reads it to its end, whatever replaces it.
    const int reader = ::open(QFile::encodeName(target).constData(), O_RDONLY);
    ASSERT_GE(reader, 0);
    PrivateWriteWatch watch(folder.path());
    {
        Replacement replacement(target.toStdString());
        const QString temporary = QString::fromStdString(replacement.path().string());
        EXPECT_EQ(QFileInfo(temporary).absolutePath(), QFileInfo(target).absolutePath());
        EXPECT_TRUE(temporary.endsWith(".txt")) << temporary.toStdString();
        EXPECT_EQ(QFileInfo(temporary).size(), 0);
        EXPECT_EQ(watch.notPrivate(), QStringList{"exportacion.txt"}) << "the new copy is private while still empty";
        replacement.write("copia ");
        replacement.write("nueva");
        EXPECT_EQ(read(target), "copia anterior") << "nothing shows before the commit";
        replacement.commit();
    }
    EXPECT_EQ(read(target), "copia nueva");
    EXPECT_EQ(watch.files(), QStringList{"exportacion.txt"});
    EXPECT_EQ(watch.notPrivate(), QStringList{});
    EXPECT_EQ(watch.modeChanges(), QStringList{});
    std::array<char, 32> old{};
    EXPECT_EQ(::read(reader, old.data(), old.size()), 14);
    EXPECT_EQ(QByteArray(old.data(), 14), "copia anterior");
    ::close(reader);
}

TEST(PrivateFilesTest, WhatIsNotCommittedLeavesTheFolderAsItWas) {
    QTemporaryDir folder;
    const QString target = folder.filePath("Productos.morvaxml");
    write(target, "copia anterior", kShared);
    {
        Replacement abandoned(target.toStdString());
        abandoned.write("a medias");
    }
    EXPECT_EQ(read(target), "copia anterior");
    // A folder in the file's place: the rename fails, and its temporary file goes too.
    ASSERT_TRUE(QDir(folder.path()).mkdir("carpeta.pdf"));
    EXPECT_THROW(writeFile(folder.filePath("carpeta.pdf").toStdString(), "pdf"), fs::filesystem_error);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Productos.morvaxml", "carpeta.pdf"}));
    EXPECT_THROW(writeFile(folder.filePath("falta/x.txt").toStdString(), "x"), fs::filesystem_error);
}

TEST(PrivateFilesTest, AProgramCopyKeepsTheContentAndTakesAProgramsMode) {
    QTemporaryDir folder;
    const QString program = folder.filePath("Morva_Lorimet_5");
    const QString library = folder.filePath("libFiscora.so");
    write(program, QByteArray(200000, 'x'), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    write(library, "biblioteca", QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QDir(folder.path()).mkdir("copia"));
    const QString copy = folder.filePath("copia/Morva_Lorimet_5");
    const mode_t previous = ::umask(077);
    write(copy, "programa anterior", QFile::ReadOwner);
    copyProgramFile(program.toStdString(), copy.toStdString());
    copyProgramFile(library.toStdString(), folder.filePath("copia/libFiscora.so").toStdString());
    ::umask(previous);
    EXPECT_EQ(read(copy), read(program));
    EXPECT_EQ(fs::status(copy.toStdString()).permissions(), fs::perms(0755)) << "whatever the umask";
    EXPECT_EQ(fs::status(folder.filePath("copia/libFiscora.so").toStdString()).permissions(), fs::perms(0644));
    EXPECT_THROW(copyProgramFile(folder.filePath("falta.so").toStdString(), copy.toStdString()), fs::filesystem_error);
    EXPECT_EQ(read(copy), read(program)) << "a failed copy leaves the old one";
}

TEST(PrivateFilesTest, ANewFileHasTheModeOfItsReadersWhateverTheUmask) {
    QTemporaryDir folder;
    const QString kept = folder.filePath("trabajo.ini");
    write(kept, "[Parametros]", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const struct {
        const char* name;
        Readers readers;
        fs::perms mode;
    } cases[] = {{"datos.txt", Readers::Owner, fs::perms(0600)},
                 {"factura.xml", Readers::Group, fs::perms(0640)},
                 {"CFDI33.xml", Readers::Everyone, fs::perms(0644)},
                 {"nuevo.ini", Readers::Kept, fs::perms(0600)},
                 {"trabajo.ini", Readers::Kept, fs::perms(0604)}};
    for (const mode_t mask : {mode_t(022), mode_t(077)}) {
        const mode_t previous = ::umask(mask);
        for (const auto& c : cases) {
            writeFile(folder.filePath(c.name).toStdString(), "nuevo", c.readers);
            EXPECT_EQ(fs::status(folder.filePath(c.name).toStdString()).permissions(), c.mode)
                << c.name << " umask " << mask;
        }
        createFolder(folder.filePath(QStringLiteral("XML%1/CBBs").arg(mask)).toStdString(), Readers::Group);
        ::umask(previous);
        EXPECT_EQ(fs::status(folder.filePath(QStringLiteral("XML%1/CBBs").arg(mask)).toStdString()).permissions(),
                  fs::perms(0750));
    }
    EXPECT_EQ(read(kept), "nuevo");
}

// An update run by root on a user's installation leaves every file and
// folder it makes or replaces to the installation's owner.
TEST(PrivateFilesTest, WhatRootWritesInAUsersFolderStaysTheUsers) {
    if (!test::Account::canSwitch()) GTEST_SKIP() << "solo root escribe en la carpeta de otra cuenta";
    const test::Account user = test::Account::unprivileged();
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    given(folder / "Morva_Lorimet.db", "datos", 0600);
    given(folder / "Morva_Lorimet_5", "programa", 0700);
    user.own(folder);
    given(folder / "nuevo_programa", "programa nuevo", 0755);
    writeFile(folder / "Morva_Lorimet.db", "datos nuevos");
    writeFile(folder / "ACTLOG.txt", "bitácora");
    createFile(folder / "Respaldo.db");
    createFolder(folder / "Norte" / "Reportes");
    copyProgramFile(folder / "nuevo_programa", folder / "Morva_Lorimet_5");
    copyProgramFile(folder / "nuevo_programa", folder / "Norte" / "Reportes" / "CFDI33.xml");
    for (const char* entry : {"Morva_Lorimet.db", "ACTLOG.txt", "Respaldo.db", "Norte", "Norte/Reportes",
                              "Morva_Lorimet_5", "Norte/Reportes/CFDI33.xml"}) {
        struct stat status {};
        ASSERT_EQ(::stat((folder / entry).c_str(), &status), 0) << entry;
        EXPECT_EQ(status.st_uid, user.uid) << entry;
        EXPECT_EQ(status.st_gid, user.gid) << entry;
    }
    EXPECT_EQ(user.run([&] { return ::access((folder / "Morva_Lorimet_5").c_str(), X_OK); }), 0);
}

// Where the file a user names is not a plain file of their own in a folder
// they may write, the writer gives the outcome any writer would. Tried as an
// account without root's rights, as root writes any file.
TEST(PrivateFilesTest, EachDestinationIsWrittenAsItsOwnerAllows) {
    test::expectEachDestination(
        test::Account::unprivileged(),
        [](const fs::path& destination, const fs::path&) {
            try {
                writeFile(destination, "nuevo");
                return 0;
            } catch (const fs::filesystem_error& error) {
                return error.code().value();
            }
        },
        EACCES, "nuevo");
}

}  // namespace
}  // namespace morva::privatefiles
