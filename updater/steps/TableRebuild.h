#pragma once

#include <QString>
#include <QStringList>

#include "schema/Database.h"
#include "schema/Manifest.h"

namespace morva::updater {

// SQLite changes a key only by a new table: made with the manifest's
// definitions of the columns it knows, and word for word with those of the
// columns an installation added on its own and with the table's own checks,
// foreign keys and unique constraints; the rows copied by name, then renamed
// into place with its indexes and triggers. The unique constraints and unique
// indexes of exactly `droppedUnique` (when given) stay dropped. Returns the log
// texts of what could not be kept: a column's own definition the manifest
// replaced, an index or trigger the new table refused.
QStringList rebuildAsManifest(db::Database& db, const db::Table& manifest, const QString& droppedUnique = {});

// Whether the table has a primary key, or a unique constraint or unique index
// of exactly `column`.
bool hasKeyOrUniqueOn(db::Database& db, const QString& table, const QString& column);

}  // namespace morva::updater
