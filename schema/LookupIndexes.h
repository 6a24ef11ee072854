#pragma once

#include <QStringList>

namespace morva::db {

class Database;

// Indexes for the lookups that must not slow down as the business grows: the
// sales screen's code lookups, document lines by document, movements by
// product, dates, users' open shifts, credit by customer and document, CFDI
// tables by folio, histories by product. Also the unique keys of the rows that
// several workstations add to at once (stock per product and warehouse,
// running cash per user, e-wallet balance per card, a branch-sales line
// waiting for its mark); rows an older database
// already repeats are merged first. Run on a new database and on every
// opening of an existing one; an index whose table the database lacks waits
// for the upgrade that brings the table.
void createLookupIndexes(Database& db);

// Names of every index createLookupIndexes() makes.
QStringList lookupIndexNames();

}  // namespace morva::db
