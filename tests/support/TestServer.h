#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "schema/Database.h"

namespace morva::test {

// The PostgreSQL server that scripts/test.sh starts and names in
// MORVA_TEST_PG ("host:port:user:database"), for tests and benchmarks;
// nothing when it is not set.
inline std::optional<db::ConnectionSettings> testServerSettings() {
    const QStringList parts = qEnvironmentVariable("MORVA_TEST_PG").split(QLatin1Char(':'));
    if (parts.size() != 4) return std::nullopt;
    db::ConnectionSettings s;
    s.engine = db::Engine::PostgreSQL;
    s.host = parts[0];
    s.port = parts[1].toInt();
    s.user = parts[2];
    s.database = parts[3];
    return s;
}

}  // namespace morva::test
