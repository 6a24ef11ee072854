#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace morva::core {
class AppContext;
}

namespace morva::config {

// A row of the users grid; the password never leaves the table.
struct UserRow {
    qint64 Id = 0;  // 0 until stored
    QString Nombre;
    QString Usuario;
};

// The users who may log in and their permissions rows.
class UserAccounts {
public:
    explicit UserAccounts(core::AppContext& ctx) : ctx_(ctx) {}

    // Every user ordered by Nombre.
    QList<UserRow> list() const;
    // Stores the row (a new one gets its Id and the time of the clock) as an
    // active user. Names may repeat or be empty, but a login name another
    // user has is refused: the login would always take the other one. Returns
    // the refusal or the database's message.
    std::optional<QString> store(UserRow& row);
    // Deletes the user with his grants after the question; user 1 is refused.
    // False when nothing was deleted.
    bool remove(qint64 id);
    // Stores the hash of the new password. Throws db::DbError.
    void setPassword(qint64 id, const QString& password);

private:
    core::AppContext& ctx_;
};

}  // namespace morva::config
