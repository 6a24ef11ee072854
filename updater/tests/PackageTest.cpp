#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "TestPaths.h"
#include "updater/StepFrame.h"
#include "updater/Versions.h"
#include "updater/tests/CompanyLayout.h"
#include "updater/tests/InstallFolder.h"
#include "updater/tests/WrittenPackage.h"

namespace morva::updater::test {
namespace {

// The update package as scripts/package.sh writes it from the tests' own build.
class PackageTest : public WrittenPackageTest {};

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
