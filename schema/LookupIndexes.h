#pragma once

namespace morva::db {

class Database;

// Indexes for the lookups the sales screen makes on every scanned code (product
// by barcode or supplier code, extra barcodes, stock per warehouse, offers of a
// product). Without them each scan reads the whole catalogue.
void createLookupIndexes(Database& db);

}  // namespace morva::db
