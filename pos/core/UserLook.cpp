/*
 * Reads and writes the two look columns of a user's row, each store leaving the other column
 * alone.
 */
#include "pos/core/UserLook.h"

#include <QSqlQuery>

#include "schema/Database.h"

namespace morva::core {

std::optional<UserLook> userLook(db::Database& db, int usuario) {
    QSqlQuery q = db.exec(QStringLiteral("select Estilo, FondoPantalla from tbl_app_usuarios where Id = :id"),
                          {{QStringLiteral("id"), usuario}});
    if (!q.next()) return std::nullopt;
    // NULL columns read as 0 and an empty path, the same as the struct's defaults.
    return UserLook{q.value(0).toInt(), q.value(1).toString()};
}

void storeUserScheme(db::Database& db, int usuario, int estilo) {
    // An `usuario` without a row changes nothing and raises no error, here and in
    // storeUserWallpaper.
    db.exec(QStringLiteral("update tbl_app_usuarios set Estilo = :estilo where Id = :id"),
            {{QStringLiteral("estilo"), estilo}, {QStringLiteral("id"), usuario}});
}

void storeUserWallpaper(db::Database& db, int usuario, const QString& fondo) {
    db.exec(QStringLiteral("update tbl_app_usuarios set FondoPantalla = :fondo where Id = :id"),
            {{QStringLiteral("fondo"), fondo}, {QStringLiteral("id"), usuario}});
}

}  // namespace morva::core
