#include "pos/core/UserPassword.h"

#include "common/PasswordHash.h"
#include "schema/Database.h"

namespace morva::core {

bool checkUserPassword(db::Database& db, int id, const QString& stored, const QString& typed) {
    const std::string storedText = stored.toStdString();
    if (!password::verify(typed.toStdString(), storedText)) return false;
    if (!password::isHash(storedText)) {
        try {
            db.exec(QStringLiteral("update tbl_app_usuarios set Password = :password where Id = :id"),
                    {{QStringLiteral("password"), QString::fromStdString(password::hash(typed.toStdString()))},
                     {QStringLiteral("id"), id}});
        } catch (const db::DbError&) {
        }
    }
    return true;
}

}  // namespace morva::core
