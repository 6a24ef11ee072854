#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "pos/core/CompanySync.h"
#include "pos/core/Settings.h"

namespace morva::core {

class AppContext;

// A row of Tbl_app_empresas.
struct Empresa {
    int Id = 0;
    QString Empresa;
    QString BaseDeDatos;
    bool Sincronizar = false;
    bool ConfiguracionSeparada = false;
};

enum class LoginResult {
    LoggedIn,
    UnknownUser,        // message shown, `cnn` back on the main database
    WrongPassword,      // message shown, `cnn` back on the main database
    Refused,            // the company could not be used; the window stays
    Fatal,              // the chosen company's database failed; the program ends
    NewPasswordNeeded,  // the user typed the password a new database ships with
};

// The rules of the login window: company choice, company switch with its
// optional synchronisation, and the user check.
class LoginLogic {
public:
    // Creating the login puts the program folder on the main company.
    explicit LoginLogic(AppContext& ctx);

    // Every company row of the main database, in Id order.
    QList<Empresa> empresas() const;
    // The company list is shown only with two or more rows.
    static bool listShown(const QList<Empresa>& rows) { return rows.size() >= 2; }

    // One press of "Entrar". `empresa` and `baseDeDatos` are the chosen
    // list entry's text and key (empty when the list is hidden).
    LoginResult entrar(const QString& usuario, const QString& password, bool listIsShown, const QString& empresa,
                       const QString& baseDeDatos, const SyncProgress& progress = {});

    // After NewPasswordNeeded: stores the user's new password and logs the
    // user in, or shows why it is refused and leaves the login pending.
    LoginResult nuevoPassword(const QString& password, const QString& confirmacion);
    // The new password was not given: no one is logged in, `cnn` back on the
    // main database.
    void cancelNuevoPassword();

private:
    struct PendingUser {
        int id = 0;
        QString nombre;
        QString shipped;  // the password it logged in with
    };
    void logIn(int id, const QString& nombre);
    LoginResult switchCompany(const QString& baseDeDatos, const SyncProgress& progress);
    LoginResult checkUser(const QString& usuario, const QString& password);
    // After a failed attempt: `cnn`, the paths and the settings back on the
    // main company. A failure shows the message; the window stays.
    void reconnect();

    AppContext& ctx_;
    // The main company's settings, kept while a company's own are loaded.
    std::optional<Settings> mainSettings_;
    std::optional<PendingUser> pending_;
};

}  // namespace morva::core
