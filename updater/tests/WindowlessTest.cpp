/*
 * Runs the updater as a separate process against a temporary install folder and checks its exit
 * status.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include "TestPaths.h"
#include "updater/tests/InstallFolder.h"

namespace morva::updater::test {
namespace {

// MORVA_LORIMET_HOME points the child process at the test folder, and the rest of the environment
// is inherited.
int runUpdater(const InstallFolder& folder, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MORVA_LORIMET_HOME", folder.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(MORVA_UPDATER_PROGRAM, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return process.exitCode();
}

// The runs share one folder, so each starts from what the earlier lines left; the last one points
// the company at another database and expects 2.
TEST(WindowlessTest, ExitStatusTellsHowTheRunEnded) {
    InstallFolder folder(db::Engine::SQLite);
    EXPECT_EQ(runUpdater(folder, {"--otro"}), 3);
    folder.setVersion(*folder.openFile("ConfiguracionEquipo.db"), "5.14.1");
    EXPECT_EQ(runUpdater(folder, {"--cliente"}), 0);
    folder.setVersion(folder.main(), "5.15");
    EXPECT_EQ(runUpdater(folder, {"--principal"}), 1);
    folder.main().exec("UPDATE Tbl_app_empresas SET BaseDeDatos = 'otra.db'");
    EXPECT_EQ(runUpdater(folder, {"--principal"}), 2);
}

}  // namespace
}  // namespace morva::updater::test
