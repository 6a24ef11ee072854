#pragma once

namespace morva::db {

class Database;

// Creates a new company database: every table of the manifest, the views and
// the rows a new database needs, in one transaction.
void createCompanyDatabase(Database& db);

// Creates the per-machine settings database: the settings table with the
// local settings rows.
void createMachineDatabase(Database& db);

}  // namespace morva::db
