#pragma once

#include <QString>

namespace morva::db {
class Database;
}

namespace morva::core {

// Whether `typed` is user `id`'s password, exactly (letter case counts).
// `stored` is the row's Password: a salted hash, or an old clear password,
// which is replaced by its hash once it matches (should that write fail, the
// next check tries again).
bool checkUserPassword(db::Database& db, int id, const QString& stored, const QString& typed);

// Stores the hash of user `id`'s new password. Throws db::DbError.
void storeUserPassword(db::Database& db, int id, const QString& password);

}  // namespace morva::core
