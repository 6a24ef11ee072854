#pragma once

#include <QString>

namespace morva::db {

class Database;

// Inside a transaction: holds `key` (a text naming a row that may not exist
// yet, such as the cash-cut row of one day and user) until the transaction
// ends, so that two workstations that look for that row and then write it
// take turns. On the embedded engine a transaction already holds the whole
// database.
void lockKey(Database& db, const QString& key);

}  // namespace morva::db
