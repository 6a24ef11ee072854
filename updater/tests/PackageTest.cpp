#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <filesystem>
#include <memory>

#include "TestPaths.h"
#include "updater/StepFrame.h"
#include "updater/Versions.h"
#include "updater/tests/CompanyLayout.h"
#include "updater/tests/InstallFolder.h"
#include "updater/tests/WrittenPackage.h"

namespace morva::updater::test {
namespace {

// The update package as scripts/package.sh writes it from the tests' own build.
class PackageTest : public WrittenPackageTest {
protected:
    // An installation at `version`; its folder is the owner's once `own` is called.
    std::unique_ptr<InstallFolder> installationAt(const QString& version) {
        auto folder = std::make_unique<InstallFolder>(GetParam());
        takeBackToLayout(folder->main(), version);
        folder->setVersion(folder->main(), version);
        return folder;
    }

    const morva::test::Account owner = morva::test::Account::unprivileged();
};

TEST_P(PackageTest, TheUpdaterOfThePackageTakesAVersion2DatabaseTo5_14_1) {
    InstallFolder folder(GetParam());
    takeBackToLayout(folder.main(), "2");
    folder.setVersion(folder.main(), "2");
    QString output;
    ASSERT_EQ(update(folder.path(), output), 0) << output.toStdString();
    EXPECT_FALSE(output.contains("Error") || output.contains("No se copió")) << output.toStdString();
    EXPECT_EQ(folder.version(folder.main()), kVersionActualizacion);
    EXPECT_EQ(folder.main().scalar("SELECT COUNT(*) FROM Tbl_SAT_Unidades").toInt(), 2418);
    EXPECT_EQ(folder.main().scalar("SELECT Nombre FROM Tbl_SAT_Unidades WHERE ClaveUnidad = 'KGM'").toString(),
              "Kilogramo");
    for (const char* empty : {"Tbl_SAT_ClavesProductosYServicios", "Tbl_SAT_Clasif_ClavesProductosYServicios"})
        EXPECT_EQ(folder.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(empty)).toInt(), 0) << empty;
    for (const char* installed : {"Morva_Lorimet_5", "libmorva_tutorial_browser.so", "libFiscora.so"})
        EXPECT_EQ(fileDigest(folder.file(installed)), fileDigest(packageFile(installed))) << installed;
    for (const char* report : {"Reportes/CFDI33.xml", "RestoreReports/OrdenDeTrabajo.xml"})
        EXPECT_TRUE(QFile::exists(folder.file(report))) << report;
}

// Every entry under `folder` that is not `uid`'s.
QStringList notOwnedBy(const QString& folder, uid_t uid) {
    QStringList names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.toStdString())) {
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) != 0 || status.st_uid != uid)
            names << QString::fromStdString(entry.path().string());
    }
    return names;
}

// A file's mode; 0 when there is no such file.
unsigned modeOf(const QString& path) {
    struct stat status {};
    return ::stat(path.toLocal8Bit().constData(), &status) == 0 ? status.st_mode & 07777 : 0u;
}

// The owner of an installation updates it with a package another account
// built: the package's catalogue is theirs to read.
TEST_P(PackageTest, TheOwnerUpdatesWithAPackageAnotherAccountBuilt) {
    if (!morva::test::Account::canSwitch()) GTEST_SKIP() << "correr el actualizador como otra cuenta requiere root";
    const auto folder = installationAt("5.13.15");
    owner.own(folder->path().toStdString());
    QString output;
    ASSERT_EQ(update(folder->path(), output, &owner), 0) << output.toStdString();
    EXPECT_FALSE(output.contains("Error") || output.contains("No se copió")) << output.toStdString();
    EXPECT_EQ(folder->version(folder->main()), kVersionActualizacion);
    EXPECT_EQ(folder->main().scalar("SELECT COUNT(*) FROM Tbl_SAT_Unidades").toInt(), 2418);
    EXPECT_EQ(modeOf(packageFile("CatalogosSAT.db")), 0644u);
}

// Root updates an ordinary account's installation: what it writes or
// replaces stays the owner's, the program runs for them and its library,
// plugin and templates read for them; a library an earlier root update left
// root's alone becomes theirs again; the data files stay private.
TEST_P(PackageTest, AnUpdateRunByRootLeavesTheInstallationItsOwners) {
    if (!morva::test::Account::canSwitch()) GTEST_SKIP() << "solo root actualiza la instalación de otra cuenta";
    const auto folder = installationAt("2");
    for (const char* name : {"Morva_Lorimet_5", "libmorva_tutorial_browser.so", "Reportes/CFDI33.xml"}) {
        QFile old(folder->file(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("anterior");
    }
    owner.own(folder->path().toStdString());
    QFile left(folder->file("libFiscora.so"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    ASSERT_TRUE(left.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    QString output;
    ASSERT_EQ(update(folder->path(), output), 0) << output.toStdString();
    EXPECT_FALSE(output.contains("Error") || output.contains("No se copió")) << output.toStdString();
    EXPECT_EQ(notOwnedBy(folder->path(), owner.uid), QStringList{});
    const struct {
        const char* file;
        unsigned mode;
    } modes[] = {{"Morva_Lorimet_5", 0755},
                 {"libFiscora.so", 0644},
                 {"libmorva_tutorial_browser.so", 0644},
                 {"Reportes/CFDI33.xml", 0644},
                 {"RestoreReports/OrdenDeTrabajo.xml", 0644}};
    for (const auto& m : modes) EXPECT_EQ(modeOf(folder->file(m.file)), m.mode) << m.file;
    for (const QString& log : folder->logFiles()) EXPECT_TRUE(ownerOnly(folder->file(log))) << log.toStdString();
    const auto may = [&](const char* file, int what) {
        return ::access(folder->file(file).toLocal8Bit().constData(), what) == 0;
    };
    EXPECT_EQ(owner.run([&] {
        const bool runs = may("Morva_Lorimet_5", X_OK) && may("libFiscora.so", R_OK) &&
                          may("libmorva_tutorial_browser.so", R_OK) && may("Reportes/CFDI33.xml", R_OK);
        return runs ? 0 : 1;
    }),
              0);
}

MORVA_ON_BOTH_ENGINES(PackageTest);

// A package whose catalogue cannot be written ends with its message and
// leaves nothing behind: no Archivos for the updater to take as a package.
TEST(PackageScriptTest, AFailedPackageLeavesNoArchivos) {
    QTemporaryDir build;
    const auto stub = [&](const QString& name, const QByteArray& content) {
        ASSERT_TRUE(QDir(build.path()).mkpath(QFileInfo(name).path()));
        QFile file(build.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    };
    stub("updater/Morva_Lorimet_5_Actualizador", "actualizador");
    stub("pos/app/Morva_Lorimet_5", "programa");
    stub("pos/app/libmorva_tutorial_browser.so", "navegador");
    stub("fiscal_library/libFiscora.so", "biblioteca");
    // As the catalogue writer fails: its file made, its rows not.
    stub("updater/write_sat_catalogues", "#!/bin/sh\ntouch \"$2\"\necho 'Renglón 3 sin sus 7 campos' >&2\nexit 1\n");
    QTemporaryDir out;
    QProcess script;
    script.start("bash", {MORVA_SOURCE_DIR "/scripts/package.sh", build.path(), out.path()});
    ASSERT_TRUE(script.waitForFinished(60000));
    EXPECT_NE(script.exitCode(), 0);
    EXPECT_TRUE(script.readAllStandardError().contains("Renglón 3 sin sus 7 campos"));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

}  // namespace
}  // namespace morva::updater::test
