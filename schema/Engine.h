#pragma once

namespace morva::db {

// SQLite: one file per company on one workstation. PostgreSQL: a server shared
// by several workstations (the main company only).
enum class Engine { SQLite, PostgreSQL };

}  // namespace morva::db
