/*
 * Checks that writeThroughPartial gives its callback an empty file only the owner can use, leaves
 * just the target name after success and leaves nothing when the callback throws. What the
 * temporary folder holds after a call is the evidence.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "updater/CompanyBackup.h"
#include "updater/tests/InstallFolder.h"

namespace morva::updater::test {
namespace {

TEST(CompanyBackupTest, ABackupIsWrittenPrivateBesideItsNameAndGoesWhenItFails) {
    QTemporaryDir folder;
    const QString target = folder.filePath("Morva_Lorimet_Respaldo15122017140309.db");
    const auto fill = [](const QString& partial) {
        EXPECT_EQ(QFileInfo(partial).size(), 0) << "made empty first";
        EXPECT_TRUE(ownerOnly(partial));
        // The file closes when the lambda returns, so the eight bytes of "respaldo" are on disk
        // before the target's size is compared with 8.
        QFile file(partial);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("respaldo");
    };
    EXPECT_THROW(writeThroughPartial(target,
                                     [&](const QString& partial) {
                                         fill(partial);
                                         throw db::DbError("El respaldo no pasó su revisión");
                                     }),
                 db::DbError);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});

    writeThroughPartial(target, fill);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(target).fileName()});
    EXPECT_EQ(QFileInfo(target).size(), 8);

    // A folder already has the partial name, so no file can be made there. The callback must not
    // run, and the cleanup must not remove something this call did not create.
    ASSERT_TRUE(QDir().mkpath(target + "2.partial"));
    EXPECT_THROW(writeThroughPartial(target + "2", [](const QString&) { ADD_FAILURE() << "nothing to fill"; }),
                 db::DbError);
    EXPECT_TRUE(QFileInfo(target + "2.partial").isDir()) << "what was there stays";
}

}  // namespace
}  // namespace morva::updater::test
