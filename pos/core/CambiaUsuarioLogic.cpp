/*
 * Lists the users for the dialog and decides whether one may take over the session. cambiar()
 * checks in order for an empty password, a wrong one and the shipped one, showing a message at
 * each refusal; the session changes only after all three have passed.
 */
#include "pos/core/CambiaUsuarioLogic.h"

#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/MessageService.h"
#include "pos/core/UserPassword.h"
#include "schema/SeedRows.h"

namespace morva::core {

QList<QPair<int, QString>> CambiaUsuarioLogic::usuarios() const {
    QList<QPair<int, QString>> rows;
    QSqlQuery q = ctx_.cnn().exec(QStringLiteral("select Id, Usuario from tbl_app_usuarios order by Usuario, Id"));
    while (q.next()) rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

CambioResult CambiaUsuarioLogic::cambiar(int id, const QString& password) {
    if (password.isEmpty()) {
        ctx_.messages().show(texts::kCapturaPassword, MessageKind::Warning);
        return CambioResult::EmptyPassword;
    }
    QSqlQuery q = ctx_.cnn().exec(QStringLiteral("select Nombre, Password from tbl_app_usuarios where Id = :usuario"),
                                  {{QStringLiteral("usuario"), id}});
    // A user that does not exist gets the same answer as a wrong password. The order matters:
    // next() must have found a row before its Password is read.
    if (!q.next() || !checkUserPassword(ctx_.cnn(), id, q.value(1).toString(), password)) {
        ctx_.messages().show(texts::kPasswordIncorrectoCambio, MessageKind::Warning);
        return CambioResult::WrongPassword;
    }
    // The password a new database ships with is replaced at the login window
    // first; it never takes over a running program.
    if (db::isShippedPassword(id, password)) {
        ctx_.messages().show(texts::kPasswordDeFabricaCambio, MessageKind::Warning);
        return CambioResult::ShippedPassword;
    }
    // The query still stands on the row just checked, so the name belongs to the user whose
    // password matched.
    ctx_.session().logIn(id, q.value(0).toString());
    return CambioResult::Changed;
}

}  // namespace morva::core
