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

// The foreign keys of every table onto `column` of `table`, or onto its key,
// once that is no longer unique: each table holding one is made anew
// without them, as rebuildAsManifest makes a table anew. Returns the log
// texts of what could not be kept, those foreign keys first.
QStringList dropForeignKeysOnto(db::Database& db, const QString& table, const QString& column);

// The log text of a foreign key left out: it went from `columns` of `table`
// onto `parentColumn` of `parent`.
QString foreignKeyNotKept(const QString& columns, const QString& table, const QString& parentColumn,
                          const QString& parent);

// Whether the table has a primary key, or a unique constraint or unique index
// of exactly `column`.
bool hasKeyOrUniqueOn(db::Database& db, const QString& table, const QString& column);

}  // namespace morva::updater
