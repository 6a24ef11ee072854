/*
 * Checks and stores user passwords, turning a clear one into a hash at its first successful check.
 */
#include "pos/core/UserPassword.h"

#include "common/PasswordHash.h"
#include "schema/Database.h"

namespace morva::core {

bool checkUserPassword(db::Database& db, int id, const QString& stored, const QString& typed) {
    const std::string storedText = stored.toStdString();
    if (!password::verify(typed.toStdString(), storedText)) return false;
    // Reached only after a match, so `typed` is known to be the right password to hash.
    if (!password::isHash(storedText)) {
        // A failed write must not refuse a user whose password was correct.
        try {
            storeUserPassword(db, id, typed);
        } catch (const db::DbError&) {}
    }
    return true;
}

void storeUserPassword(db::Database& db, int id, const QString& password) {
    db.exec(QStringLiteral("update tbl_app_usuarios set Password = :password where Id = :id"),
            {{QStringLiteral("password"), QString::fromStdString(password::hash(password.toStdString()))},
             {QStringLiteral("id"), id}});
}

}  // namespace morva::core
