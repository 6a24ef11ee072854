#pragma once

#include <QStringList>

#include "schema/Engine.h"
#include "schema/Manifest.h"

namespace morva::db {

// CREATE TABLE for one table of the manifest on one engine.
QString createTableStatement(const Table& table, Engine engine);

}  // namespace morva::db
