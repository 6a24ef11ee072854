#pragma once

#include "pos/reports/imports/ImportRun.h"

namespace morva::reports {

// Loads the customer catalogue from a sheet in one transaction on `db` and
// brings the counter "Clientes" to the highest customer Id + 1. Returns the
// number of customers written. Throws StoppedAtRow (nothing changed then).
int importCustomers(db::Database& db, const ImportInput& input);

}  // namespace morva::reports
