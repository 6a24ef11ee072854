#pragma once

namespace morva::db {

class Database;

// Indexes for the lookups the sales screen makes on every scanned code (product
// by barcode or supplier code, extra barcodes, stock per warehouse, offers of a
// product), and the unique keys of the rows that several workstations add to
// at once (stock per product and warehouse, running cash per user, e-wallet
// balance per card); rows an
// older database already repeats are merged first. Run on a new database and
// on every opening of an existing one.
void createLookupIndexes(Database& db);

}  // namespace morva::db
