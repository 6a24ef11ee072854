#pragma once

#include "pos/reports/imports/ImportRun.h"

namespace morva::reports {

// Loads the product catalogue from a sheet in one transaction on `db` and
// brings the counter "Productos" to the highest product Id + 1. Returns the
// number of products added. When a record fails, throws StoppedAtRow (no
// product changes then) with the counter brought to the highest Id + 1 all
// the same, or with the failure that kept it as it was.
int importProducts(db::Database& db, const ImportInput& input);

}  // namespace morva::reports
