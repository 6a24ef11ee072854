#pragma once

#include <gtest/gtest.h>

#include "updater/VersionChain.h"
#include "updater/tests/InstallFolder.h"

namespace morva::updater::test {

// A main company on the engine under test, for running real steps.
class StepTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        if (GetParam() == db::Engine::PostgreSQL && !morva::test::TestDatabase::serverSettings())
            GTEST_SKIP() << "MORVA_TEST_PG no está definido";
        folder_ = std::make_unique<InstallFolder>(GetParam());
    }
    InstallFolder& folder() { return *folder_; }
    db::Database& db() { return folder_->main(); }
    qint64 count(const QString& sql) { return db().scalar(sql).toLongLong(); }
    QString text(const QString& sql) { return db().scalar(sql).toString(); }

    // Runs `steps` on the main company at `version`, each run a minute after the last.
    UpdateDriver::Result upgrade(const QString& version, const QList<UpgradeStep>& steps, RecordingUi& ui) {
        folder().setVersion(db(), version);
        clock_.set(clock_.now().addSecs(60));
        return folder().run(ui, clock_, steps);
    }

private:
    std::unique_ptr<InstallFolder> folder_;
    core::FixedClock clock_{december15()};
};

}  // namespace morva::updater::test
