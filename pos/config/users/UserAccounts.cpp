/*
 * Keeps the table of users: lists it, stores a row, deletes a user and sets a password. store()
 * does its duplicate check and its write under one lock and one transaction, and hands failures
 * back as text, while remove() and setPassword() let a db::DbError pass to the caller. The
 * password travels apart from UserRow, so storing a row and setting its password are separate
 * calls.
 */
#include "pos/config/users/UserAccounts.h"

#include <QSqlQuery>

#include "pos/config/ConfigTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/UserPassword.h"
#include "schema/Clock.h"
#include "schema/KeyLock.h"
#include "schema/SqlTime.h"

namespace morva::config {

QList<UserRow> UserAccounts::list() const {
    QList<UserRow> rows;
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("select Id, Nombre, Usuario from tbl_app_usuarios order by Nombre, Id"));
    while (q.next()) rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

std::optional<QString> UserAccounts::store(UserRow& row) {
    db::Database& db = ctx_.cnn();
    try {
        return db.transaction([&]() -> std::optional<QString> {
            // Two stations giving one login at once: the second finds the first.
            db::lockKey(db, QStringLiteral("tbl_app_usuarios ") + row.Usuario.toCaseFolded());
            // The comparison ignores case, as the folded lock key does, so "Ana" and "ANA" meet at
            // the same lock and count as one login.
            const db::BoundCondition login = db.dialect().equalsCi(QStringLiteral("Usuario"), QStringLiteral("usuario"),
                                                                   row.Usuario);
            QVariantMap params = login.params;
            // Leaves the row itself out of the count: user 5 saved again with the same login finds
            // 0 others. A new row still has Id 0 and is compared with the stored users.
            params.insert(QStringLiteral("id"), row.Id);
            if (db.scalar(QStringLiteral("select count(*) from tbl_app_usuarios where %1 and Id <> :id").arg(login.sql),
                          params)
                    .toInt() > 0)
                return QString::fromUtf8(texts::kUsuarioRepetido);
            if (row.Id == 0) {
                // The new Id goes back through the reference, so storing the same row again takes
                // the update branch.
                row.Id = db.insertReturningId(QStringLiteral("tbl_app_usuarios"),
                                              {{QStringLiteral("Nombre"), row.Nombre},
                                               {QStringLiteral("Usuario"), row.Usuario},
                                               {QStringLiteral("Password"), QString()},
                                               {QStringLiteral("Activo"), true},
                                               {QStringLiteral("Fecha"), db::sqlDateTime(ctx_.clock().now())}});
            } else {
                // Password and Fecha are not in this list, so an edit keeps both as they were.
                db.exec(
                    QStringLiteral("update tbl_app_usuarios set Nombre = :nombre, Usuario = :usuario, Activo = :activo "
                                   "where Id = :id"),
                    {{QStringLiteral("nombre"), row.Nombre},
                     {QStringLiteral("usuario"), row.Usuario},
                     {QStringLiteral("activo"), true},
                     {QStringLiteral("id"), row.Id}});
            }
            return std::nullopt;
        });
    } catch (const db::DbError& error) {
        // A db::DbError from any step inside the transaction ends here as the returned message;
        // other exceptions pass through.
        return error.message();
    }
}

bool UserAccounts::remove(qint64 id) {
    if (id == 1) {
        ctx_.messages().show(QString::fromUtf8(texts::kNoBorrarUsuario), core::MessageKind::Warning);
        return false;
    }
    if (!ctx_.messages().confirm(QString::fromUtf8(texts::kBorrarUsuario))) return false;
    db::Database& db = ctx_.cnn();
    db.transaction([&] {
        // Grants go in the same transaction as the user, so a failure of the second delete does
        // not leave a user stripped of his permissions.
        db.exec(QStringLiteral("delete from tbl_app_permisos where Usuario = :id"), {{QStringLiteral("id"), id}});
        db.exec(QStringLiteral("delete from tbl_app_usuarios where Id = :id"), {{QStringLiteral("id"), id}});
    });
    return true;
}

void UserAccounts::setPassword(qint64 id, const QString& password) {
    core::storeUserPassword(ctx_.cnn(), static_cast<int>(id), password);
}

}  // namespace morva::config
