#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace morva::core {

class AppContext;

enum class CambioResult { Changed, EmptyPassword, WrongPassword, ShippedPassword };

// The rules of the change of user: another user of the current company takes
// over the running program after giving their password.
class CambiaUsuarioLogic {
public:
    explicit CambiaUsuarioLogic(AppContext& ctx) : ctx_(ctx) {}

    // The users of `cnn` as (Id, Usuario), ordered by Usuario.
    QList<QPair<int, QString>> usuarios() const;
    // Checks the password of user `id` (0 = none chosen); on success the
    // context's ConfUsuario and NombreUsuario are that user's. A refusal
    // shows its message.
    CambioResult cambiar(int id, const QString& password);

private:
    AppContext& ctx_;
};

}  // namespace morva::core
