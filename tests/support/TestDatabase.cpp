/*
 * Builds one throwaway database per test and removes it afterwards. The constructor records in
 * settings_ what it created and opens db_ from those settings; the destructor reads the same
 * settings to choose what to drop. EngineTest makes one for the engine in its test parameter
 * before the fixture's own set-up runs.
 */
#include "tests/support/TestDatabase.h"

#include <unistd.h>
#include <QUuid>

#include "tests/support/CompanyTemplate.h"
#include "tests/support/TestServer.h"

namespace morva::test {

std::optional<db::ConnectionSettings> TestDatabase::serverSettings() { return testServerSettings(); }

TestDatabase::TestDatabase(db::Engine engine, Isolation isolation, Contents contents) {
    if (engine == db::Engine::SQLite) {
        settings_.engine = engine;
        settings_.path = dir_.filePath(QStringLiteral("prueba.db"));
        if (contents == Contents::Company) copyCompanyFile(settings_.path);
    } else {
        settings_ = *serverSettings();
        // The process id and 12 hex digits of a UUID keep test programs that share the server
        // apart. The leading letter lets the name stand unquoted in SQL, as in t4312_9f0c2ab41d7e.
        const QString name = QStringLiteral("t%1_%2").arg(getpid()).arg(
            QUuid::createUuid().toString(QUuid::Id128).left(12));
        if (contents == Contents::Company) {
            createCompanyDatabase(settings_, name);
            settings_.database = name;
        } else if (isolation == Isolation::OwnDatabase) {
            db::Database(settings_).exec(QStringLiteral("CREATE DATABASE %1").arg(name));
            settings_.database = name;
        } else {
            db::Database(settings_).exec(QStringLiteral("CREATE SCHEMA %1").arg(name));
            settings_.schema = name;
        }
    }
    db_ = std::make_unique<db::Database>(settings_);
}

TestDatabase::~TestDatabase() {
    // The test's connection closes first, and the drop runs from the server's configured database,
    // because PostgreSQL refuses to drop the database a session is connected to.
    db_.reset();
    if (settings_.engine != db::Engine::PostgreSQL) return;
    db::Database admin(*serverSettings());
    if (settings_.schema.isEmpty()) admin.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(settings_.database));
    else admin.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(settings_.schema));
}

void EngineTest::SetUp() {
    if (GetParam() == db::Engine::PostgreSQL && !TestDatabase::serverSettings())
        GTEST_SKIP() << "MORVA_TEST_PG no está definido; scripts/test.sh lo define";
    testDb_ = std::make_unique<TestDatabase>(GetParam(), TestDatabase::Isolation::Schema, contents_);
    SetUpWithDatabase();
}

std::string engineName(const ::testing::TestParamInfo<db::Engine>& info) {
    return info.param == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace morva::test
