#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "schema/Database.h"

namespace morva::updater {

// The SQLite file of the package that holds the SAT catalogues.
inline const QString kSatCatalogueFile = QStringLiteral("CatalogosSAT.db");

// A new catalogue file of the package at `path`: the three catalogues,
// empty, as the manifest has them, without a journal beside the file, read
// by everyone as the package's other files. The caller adds the rows.
std::unique_ptr<db::Database> createSatCatalogueFile(const QString& path);

// Called every 1,000 rows and at a catalogue's end: rows copied, rows in all.
using CatalogueProgress = std::function<void(int copied, int total)>;

// Replaces the rows of the three SAT catalogues (classification, product and
// service keys, units) with those of `source`, each catalogue with one
// prepared statement, every column the two sides share copied by name (the
// classification keeps the file's ids, so a copy made again gives the same
// rows). A catalogue is read before its rows are deleted: a missing file or
// table fails before any row is lost.
void copySatCatalogues(db::Database& db, const QString& source, const CatalogueProgress& progress = {});

}  // namespace morva::updater
