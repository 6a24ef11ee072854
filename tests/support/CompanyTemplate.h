#pragma once

#include <QString>

#include "schema/Database.h"

namespace morva::test {

// The company schema, built once per test program and engine and then copied
// for each test: a copy costs a fraction of building the tables, views and
// seed rows again. Every test program process shares the one copy source of
// its own executable, so a rebuilt program never starts from a stale schema.

// Copies the template company file to `path` (SQLite).
void copyCompanyFile(const QString& path);
// Creates the database `name` on the server as a copy of the template company database.
void createCompanyDatabase(const db::ConnectionSettings& server, const QString& name);

}  // namespace morva::test
