#pragma once

#include "pos/core/Settings.h"

namespace morva {
class SecretBox;
}
namespace morva::db {
class Database;
}

namespace morva::core {

// The global walk: every row of the company database's settings table that
// names a global setting is applied to its field; other rows are skipped and
// fields without a row keep their values. Throws db::DbError when the table
// cannot be read.
void CargarConf(db::Database& cnn, Settings& settings, const SecretBox* secrets);

// The local walk over the per-machine database; a local setting without a row
// takes the value a new per-machine database starts with.
void CargarConfLocal(db::Database& cnn2, Settings& settings, const SecretBox* secrets);

}  // namespace morva::core
