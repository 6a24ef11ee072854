#include "common/PrivateFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "tests/support/PrivateWrites.h"

namespace morva::privatefiles {
namespace {

namespace fs = std::filesystem;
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

TEST(PrivateFilesTest, APrivateCopyKeepsTheContentNotTheMode) {
    QTemporaryDir folder;
    const QString source = folder.filePath("CFDI33.xml");
    write(source, QByteArray(200000, 'x'), kShared);
    const QString copy = folder.filePath("copia/CFDI33.xml");
    ASSERT_TRUE(QDir(folder.path()).mkdir("copia"));
    copyFile(source.toStdString(), copy.toStdString());
    EXPECT_EQ(read(copy), read(source));
    EXPECT_EQ(fs::status(copy.toStdString()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THROW(copyFile(folder.filePath("falta.xml").toStdString(), copy.toStdString()), fs::filesystem_error);
    EXPECT_EQ(read(copy), read(source)) << "a failed copy leaves the old one";
}

}  // namespace
}  // namespace morva::privatefiles
