#pragma once

#include <QString>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::core {

// How a user's main window looks (tbl_app_usuarios): the ribbon's colour
// scheme and the background picture.
struct UserLook {
    int Estilo = 0;
    QString FondoPantalla;  // the picture's path, empty for none
};

// Nothing when there is no such user.
std::optional<UserLook> userLook(db::Database& db, int usuario);
void storeUserScheme(db::Database& db, int usuario, int estilo);
void storeUserWallpaper(db::Database& db, int usuario, const QString& fondo);

}  // namespace morva::core
