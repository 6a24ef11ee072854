#pragma once

#include <QVariant>

#include "schema/Engine.h"
#include "schema/Manifest.h"

namespace morva::db {

class Database;

// A value read from one engine, made ready to bind on `target`.
QVariant bindableOn(const QVariant& value, ColumnType type, Engine target);

// Appends every row of `table` in `from` to the same table in `to`, which
// may be on the other engine, naming every column of the manifest. Runs in
// the caller's transaction on `to`.
void transferRows(Database& from, Database& to, const Table& table);

}  // namespace morva::db
