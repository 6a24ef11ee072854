#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "TestPaths.h"
#include "schema/Engine.h"
#include "tests/support/Accounts.h"
#include "tests/support/TestDatabase.h"

namespace morva::updater::test {

// Tests of the update package as scripts/package.sh writes it from the tests'
// own build: written once for the suite, used on each engine.
class WrittenPackageTest : public ::testing::TestWithParam<db::Engine> {
protected:
    static void SetUpTestSuite() {
        package_ = std::make_unique<QTemporaryDir>();
        QProcess script;
        script.start("bash", {MORVA_SOURCE_DIR "/scripts/package.sh", MORVA_BUILD_DIR, package_->path()});
        ASSERT_TRUE(script.waitForFinished(120000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() { package_.reset(); }
    void SetUp() override {
        if (GetParam() == db::Engine::PostgreSQL && !morva::test::TestDatabase::serverSettings())
            GTEST_SKIP() << "MORVA_TEST_PG no está definido";
    }

    static QString packageFile(const QString& name) { return package_->filePath("Archivos/" + name); }

    // The package's updater on the program folder `home`, run from the
    // package's folder without a window, as `account` when given: its exit
    // code, its output in `output`.
    static int update(const QString& home, QString& output, const morva::test::Account* account = nullptr) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("MORVA_LORIMET_HOME", home);
        QStringList command = {package_->filePath("Morva_Lorimet_5_Actualizador"), "--principal"};
        if (account) {
            environment.insert("HOME", home);
            environment.insert("TMPDIR", home);
            // The package as it is handed over: readable by whoever updates.
            QFile::setPermissions(package_->path(), QFile::permissions(package_->path()) | QFile::ReadOther |
                                                        QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
            QStringList prefix;
            for (const std::string& word : account->command()) prefix << QString::fromStdString(word);
            command = prefix + command;
        }
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(package_->path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(command.first(), command.mid(1));
        EXPECT_TRUE(process.waitForFinished(300000));
        output = QString::fromUtf8(process.readAll());
        return process.exitCode();
    }

private:
    inline static std::unique_ptr<QTemporaryDir> package_;
};

}  // namespace morva::updater::test
