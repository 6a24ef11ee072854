#pragma once

// The databases of the benchmarks: an SQLite file, or a schema of its own on
// the PostgreSQL server named by MORVA_TEST_PG ("host:port:user:database").
#include <QString>
#include <memory>
#include <optional>

#include "schema/Database.h"
#include "tests/support/TestServer.h"

namespace morva::bench {

// Settings for `schema` on the server; nothing when MORVA_TEST_PG is not set.
inline std::optional<db::ConnectionSettings> serverSchema(const QString& schema) {
    std::optional<db::ConnectionSettings> s = test::testServerSettings();
    if (s) s->schema = schema;
    return s;
}

// As serverSchema(), with the schema dropped and made anew, empty.
inline std::optional<db::ConnectionSettings> freshServerSchema(const QString& schema) {
    std::optional<db::ConnectionSettings> s = serverSchema(schema);
    if (!s) return s;
    db::ConnectionSettings admin = *s;
    admin.schema.clear();
    db::Database server(admin);
    server.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
    server.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
    return s;
}

// An empty database on `engine`: the SQLite file at `sqliteFile`, or the
// fresh server schema `schema`; nothing when the server is not set.
inline std::unique_ptr<db::Database> openBenchDatabase(db::Engine engine, const QString& sqliteFile,
                                                       const QString& schema) {
    if (engine == db::Engine::PostgreSQL) {
        const std::optional<db::ConnectionSettings> s = freshServerSchema(schema);
        return s ? std::make_unique<db::Database>(*s) : nullptr;
    }
    db::ConnectionSettings s;
    s.path = sqliteFile;
    return std::make_unique<db::Database>(s);
}

}  // namespace morva::bench
