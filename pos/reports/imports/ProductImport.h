#pragma once

#include "pos/reports/imports/ImportRun.h"

namespace morva::reports {

// Loads the product catalogue from a sheet in one transaction on `db` and
// brings the counter "Productos" to the highest product Id + 1. Returns the
// number of products added. Throws ImportRowError (nothing changed then).
int importProducts(db::Database& db, const ImportInput& input);

}  // namespace morva::reports
