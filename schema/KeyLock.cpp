/*
 * Hashes the key to 64 bits for PostgreSQL's transaction-level advisory lock, so two keys sharing
 * a hash also wait for each other.
 */
#include "schema/KeyLock.h"

#include "schema/Database.h"

namespace morva::db {

void lockKey(Database& db, const QString& key) {
    if (db.engine() != Engine::PostgreSQL) return;
    db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended(:key, 0))"), {{QStringLiteral("key"), key}});
}

}  // namespace morva::db
