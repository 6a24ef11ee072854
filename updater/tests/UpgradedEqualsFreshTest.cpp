/*
 * Takes a company database back to an older layout, runs the real upgrade steps on it and compares
 * the outcome with a database created new. Both databases are reduced to lists of text lines by
 * companyFacts, and the lists are compared in both directions. The fixture holds the install
 * folder, the fixed clock and the engine and version of the case; the SAT catalogue file is
 * written into the folder's package first, because both sides copy from it. A second fixture
 * reuses all this to check that columns added by hand come through the upgrade.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "schema/SchemaBuilder.h"
#include "updater/Versions.h"
#include "updater/steps/SatCatalogues.h"
#include "updater/steps/UpgradeSteps.h"
#include "updater/tests/CompanyLayout.h"
#include "updater/tests/InstallFolder.h"
#include "updater/tests/SatCatalogueFile.h"

namespace morva::updater::test {
namespace {

using Case = std::tuple<db::Engine, std::string>;

// The lines of `a` that `b` lacks, a few of them.
QStringList missingFrom(const QStringList& a, const QStringList& b) {
    // Membership is all that counts here: a line found twice in `a` and once in `b` is not
    // reported.
    const QSet<QString> other(b.cbegin(), b.cend());
    QStringList missing;
    for (const QString& line : a)
        if (!other.contains(line) && missing.size() < 40) missing << line;
    return missing;
}

// Each direction finds only what the other list lacks, so both are needed. They are EXPECTs, so
// one failure prints both differences.
void expectSame(const QStringList& upgraded, const QStringList& fresh) {
    const QStringList onlyUpgraded = missingFrom(upgraded, fresh);
    const QStringList onlyFresh = missingFrom(fresh, upgraded);
    EXPECT_TRUE(onlyUpgraded.isEmpty()) << "only in the upgraded database:\n" << onlyUpgraded.join('\n').toStdString();
    EXPECT_TRUE(onlyFresh.isEmpty()) << "only in the new database:\n" << onlyFresh.join('\n').toStdString();
}

class UpgradedEqualsFreshTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is not run, so folder_ stays null
        // without being used.
        if (engine() == db::Engine::PostgreSQL && !morva::test::TestDatabase::serverSettings())
            GTEST_SKIP() << "MORVA_TEST_PG no está definido";
        folder_ = std::make_unique<InstallFolder>(engine());
        writeSatCatalogueFile(folder_->package(kSatCatalogueFile));
    }
    db::Engine engine() const { return std::get<0>(GetParam()); }
    QString version() const { return QString::fromStdString(std::get<1>(GetParam())); }
    InstallFolder& folder() { return *folder_; }

    // Builds a new driver and recorder at each call, so a test may call it twice on the same
    // folder. A failed ASSERT_EQ leaves only this helper; the calling test goes on to its
    // comparisons.
    void update() {
        RecordingUi ui;
        ui.answer = true;
        UpdateDriver driver(ui, clock_,
                            {folder().path(), folder().file("Archivos"), upgradeSteps(), &alignWithFreshDatabase});
        ASSERT_EQ(driver.run(true), UpdateDriver::Result::Finished) << ui.lines.join('\n').toStdString();
        // A database as the program made it loses nothing to a rebuilt table.
        for (const QString& line : ui.lines)
            EXPECT_FALSE(line.contains("Error") || line.contains("conserv")) << line.toStdString();
    }

    // Fills the new database from the same catalogue file as the upgraded one, so differences in
    // the rows come from the upgrade and not from the source data.
    QStringList freshFacts() {
        morva::test::TestDatabase fresh(engine());
        db::createCompanyDatabase(fresh.db());
        copySatCatalogues(fresh.db(), folder().package(kSatCatalogueFile));
        return companyFacts(fresh.db());
    }

private:
    std::unique_ptr<InstallFolder> folder_;
    core::FixedClock clock_{december15()};
};

TEST_P(UpgradedEqualsFreshTest, EndsAsANewDatabaseAndARunAgainChangesNothing) {
    takeBackToLayout(folder().main(), version());
    // The comparison below is strict because 5.13.15 still has one step to run, while 5.14 has
    // none and would otherwise end without catalogues.
    folder().setVersion(folder().main(), version());
    // A database past 5.13.15 already has its catalogues.
    if (versionRank(version()) > versionRank("5.13.15"))
        copySatCatalogues(folder().main(), folder().package(kSatCatalogueFile));
    update();
    const QStringList upgraded = companyFacts(folder().main());
    expectSame(upgraded, freshFacts());
    // The second run is tried from 2, which goes through all the steps, and from
    // kVersionActualizacion. It is compared with the facts taken before it, so a repeated change
    // shows up as its own difference.
    if (version() == "2" || version() == kVersionActualizacion) {
        update();
        expectSame(companyFacts(folder().main()), upgraded);
    }
}

// Google Test takes only letters, digits and underscores in these names, so 5.13.15 on SQLite
// becomes SQLite_5_13_15.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const std::string engine = std::get<0>(info.param) == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
    return engine + "_" + QString::fromStdString(std::get<1>(info.param)).replace('.', '_').toStdString();
}

std::vector<std::string> versions() {
    std::vector<std::string> list;
    for (const QString& version : layoutVersions()) list.push_back(version.toStdString());
    return list;
}

// Combine pairs each layout version with both engines.
INSTANTIATE_TEST_SUITE_P(Versions, UpgradedEqualsFreshTest,
                         ::testing::Combine(::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                                            ::testing::ValuesIn(versions())),
                         caseName);

// Columns an installation added by hand to the tables whose keys the steps
// change, upgraded from 2, which runs every such change.
class ColumnsAddedByHandTest : public UpgradedEqualsFreshTest {};

TEST_P(ColumnsAddedByHandTest, KeepTheirValuesAndTypes) {
    db::Database& main = folder().main();
    takeBackToLayout(main, version());
    folder().setVersion(main, version());
    // The columns go in after the layout is taken back, so they sit on the old tables when the
    // upgrade meets them.
    main.exec("ALTER TABLE tbl_app_clientes ADD COLUMN NotaInterna VARCHAR(20)");
    main.exec("ALTER TABLE tbl_app_saldosfacturascanceladas ADD COLUMN Revisada INTEGER");
    main.insert("tbl_app_clientes", {{"Id", 7}, {"Nombre", "Ana"}, {"NotaInterna", "vip"}});
    main.insert("tbl_app_saldosfacturascanceladas", {{"Id", 3}, {"Revisada", 1}});
    update();
    EXPECT_EQ(main.scalar("SELECT NotaInterna FROM tbl_app_clientes WHERE Id = 7").toString(), "vip");
    EXPECT_EQ(main.scalar("SELECT Revisada FROM tbl_app_saldosfacturascanceladas WHERE Id = 3").toInt(), 1);
    if (engine() == db::Engine::SQLite) {
        EXPECT_EQ(
            main.scalar("SELECT type FROM pragma_table_info('tbl_app_clientes') WHERE name = 'NotaInterna'").toString(),
            "VARCHAR(20)");
        EXPECT_EQ(main.scalar("SELECT type FROM pragma_table_info('tbl_app_saldosfacturascanceladas') WHERE name = "
                              "'Revisada'")
                      .toString(),
                  "INTEGER");
    }
    // The rows differ: the customer counter follows the customer.
    const auto schemaOf = [](QStringList facts) {
        facts.removeIf([](const QString& fact) { return fact.startsWith("row "); });
        return facts;
    };
    expectSame(schemaOf(companyFacts(main)), schemaOf(freshFacts()));
}

INSTANTIATE_TEST_SUITE_P(FromVersion2, ColumnsAddedByHandTest,
                         ::testing::Combine(::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                                            ::testing::Values(std::string("2"))),
                         caseName);

}  // namespace
}  // namespace morva::updater::test
