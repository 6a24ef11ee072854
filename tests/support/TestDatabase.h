#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "schema/Database.h"

namespace morva::test {

// A fresh database for one test: a new SQLite file in a temporary folder, or a
// new schema or database on the PostgreSQL server that scripts/test.sh starts
// and names in MORVA_TEST_PG ("host:port:user:database"). It is dropped at the end.
class TestDatabase {
public:
    // `OwnDatabase` puts the test in a database of its own on the server, for
    // code that looks at the whole database (who else is connected to it).
    enum class Isolation { Schema, OwnDatabase };
    // `Company` starts from the whole company schema (tables, views, seed rows).
    enum class Contents { Empty, Company };

    // The PostgreSQL server of the tests, if one is configured.
    static std::optional<db::ConnectionSettings> serverSettings();

    explicit TestDatabase(db::Engine engine, Isolation isolation = Isolation::Schema,
                          Contents contents = Contents::Empty);
    ~TestDatabase();

    db::Database& db() { return *db_; }
    // Settings that open another connection to the same database.
    const db::ConnectionSettings& settings() const { return settings_; }
    // A folder that lives as long as this database.
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    db::ConnectionSettings settings_;
    std::unique_ptr<db::Database> db_;
};

// A test that runs once on each engine, on a database that holds the whole
// company schema (tables, views, seed rows) unless the fixture asks for an
// empty one.
class EngineTest : public ::testing::TestWithParam<db::Engine> {
protected:
    explicit EngineTest(TestDatabase::Contents contents = TestDatabase::Contents::Company) : contents_(contents) {}

    // Opens the database, then runs the fixture's own set-up; a case whose
    // engine has no server is skipped before any of it runs.
    void SetUp() final;
    // The fixture's own set-up, once its database is open.
    virtual void SetUpWithDatabase() {}

    db::Database& db() { return testDb_->db(); }
    TestDatabase& testDb() { return *testDb_; }
    db::Engine engine() const { return GetParam(); }

private:
    TestDatabase::Contents contents_;
    std::unique_ptr<TestDatabase> testDb_;
};

std::string engineName(const ::testing::TestParamInfo<db::Engine>& info);

}  // namespace morva::test

#define MORVA_ON_BOTH_ENGINES(Suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                  \
                             ::testing::Values(::morva::db::Engine::SQLite, ::morva::db::Engine::PostgreSQL), \
                             ::morva::test::engineName)
