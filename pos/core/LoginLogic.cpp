/*
 * Carries a login from the company list to a logged-in session. entrar expects the main database
 * on the connection, switches to the chosen company's database when it is another one, and checks
 * the user there. A user still on the shipped password is held in pending_ until nuevoPassword
 * stores another or cancelNuevoPassword gives up. Unknown users, wrong passwords and cancels go
 * through reconnect, which puts back the main settings and database so that the next try starts
 * from the same state.
 */
#include "pos/core/LoginLogic.h"

#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/MessageService.h"
#include "pos/core/SettingsLoader.h"
#include "pos/core/UserPassword.h"
#include "schema/CompanyFiles.h"
#include "schema/DatabaseIni.h"
#include "schema/SeedRows.h"

namespace morva::core {
namespace {

Empresa readEmpresa(const QSqlQuery& q) {
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toBool(), q.value(4).toBool()};
}

// readEmpresa reads by position, so this order and its indexes must change together.
const QString kEmpresaColumns = QStringLiteral("Id, Empresa, BaseDeDatos, Sincronizar, ConfiguracionSeparada");

}  // namespace

LoginLogic::LoginLogic(AppContext& ctx) : ctx_(ctx) { ctx_.session().useMainCompany(); }

QList<Empresa> LoginLogic::empresas() const {
    QList<Empresa> rows;
    if (!ctx_.hasCnn()) return rows;
    try {
        QSqlQuery q = ctx_.cnn().exec(
            QStringLiteral("select %1 from Tbl_app_empresas order by Id").arg(kEmpresaColumns));
        while (q.next()) rows << readEmpresa(q);
    } catch (const db::DbError&) {
        rows.clear();  // an unreachable main database offers no company list
    }
    return rows;
}

LoginResult LoginLogic::entrar(const QString& usuario, const QString& password, bool listIsShown,
                               const QString& empresa, const QString& baseDeDatos, const SyncProgress& progress) {
    if (!ctx_.hasCnn()) {  // the last reconnect failed; try once more
        reconnect();
        if (!ctx_.hasCnn()) return LoginResult::Refused;
    }
    if (listIsShown)
        ctx_.session().setCaption(texts::kTituloAplicacion + QStringLiteral(" - ") +
                                  (empresa.isEmpty() ? QStringLiteral("Principal") : empresa));
    try {
        // The main company needs no switch, since its database is the one expected on the
        // connection at this point.
        if (empresa.isEmpty() || empresa == QLatin1String("Principal")) {
            ctx_.session().useMainCompany();
        } else if (const LoginResult result = switchCompany(baseDeDatos, progress); result != LoginResult::LoggedIn) {
            return result;
        }
        return checkUser(usuario, password);
    } catch (const db::DbError&) {
        ctx_.messages().show(texts::kBaseInaccesible, MessageKind::Error);
        reconnect();
        return LoginResult::Refused;
    }
}

LoginResult LoginLogic::switchCompany(const QString& baseDeDatos, const SyncProgress& progress) {
    std::optional<Empresa> row;
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("select %1 from Tbl_app_empresas where BaseDeDatos = :base order by Id").arg(kEmpresaColumns),
        {{QStringLiteral("base"), baseDeDatos}});
    // Should several rows name the same database file, the one with the lowest Id counts.
    if (q.next()) row = readEmpresa(q);
    if (!row) {
        ctx_.messages().show(texts::kBaseInaccesible, MessageKind::Error);
        return LoginResult::Refused;
    }
    // The name becomes a folder and the file name a path: both are checked
    // before either is used. A stored name that cannot be used fails as a
    // company database that cannot be opened.
    if (!isValidCompanyName(row->Empresa) || !isPlainFileName(row->BaseDeDatos)) {
        ctx_.messages().show(texts::kBaseInaccesible, MessageKind::Error);
        return LoginResult::Fatal;
    }

    // Done before the switch, while cnn() is still the main database. A database failure here is
    // only refused, so the user can try again; a company database that does not open is fatal.
    if (row->Sincronizar && ctx_.messages().confirm(texts::kPreguntaSincronizar)) {
        try {
            ctx_.closeCopyDatabase();
            ctx_.openCopyDatabase(row->BaseDeDatos);
            sincronizar(ctx_.cnn(), ctx_.cnn3(), ctx_.messages(), progress);
        } catch (const ConnectionError& error) {
            ctx_.messages().show(error.text(), MessageKind::Error);
            return LoginResult::Refused;
        } catch (const db::DbError& error) {
            ctx_.messages().show(error.message(), MessageKind::Error);
            return LoginResult::Refused;
        }
        ctx_.messages().show(texts::kSincronizacionTerminada);
    }

    try {
        // Opened before it replaces the connection, so a failed open never reaches useDatabase.
        auto company = ctx_.openCompanyDatabase(row->BaseDeDatos);
        ctx_.useDatabase(std::move(company));
        ctx_.session().useCompany(row->Empresa);
        if (row->ConfiguracionSeparada) {
            // Copied before CargarConf loads the company's settings, and only if no copy is held
            // yet, so that the copy reconnect restores is the main one.
            if (!mainSettings_) mainSettings_ = ctx_.conf();
            CargarConf(ctx_.cnn(), ctx_.conf(), ctx_.installation().secrets());
        }
    } catch (const std::exception&) {
        ctx_.messages().show(texts::kBaseInaccesible, MessageKind::Error);
        return LoginResult::Fatal;
    }
    return LoginResult::LoggedIn;
}

// Looks the user up in whichever database entrar left connected, without regard to case, and takes
// the lowest Id if several match.
LoginResult LoginLogic::checkUser(const QString& usuario, const QString& password) {
    const db::BoundCondition login = ctx_.cnn().dialect().equalsCi(QStringLiteral("usuario"), QStringLiteral("usuario"),
                                                                   usuario);
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("select Id, Nombre, Password from tbl_app_usuarios where %1 order by Id").arg(login.sql),
        login.params);
    if (!q.next()) {
        ctx_.messages().show(texts::kUsuarioIncorrecto, MessageKind::Warning);
        reconnect();
        return LoginResult::UnknownUser;
    }
    const int id = q.value(0).toInt();
    const QString nombre = q.value(1).toString();
    if (!checkUserPassword(ctx_.cnn(), id, q.value(2).toString(), password)) {
        ctx_.messages().show(texts::kPasswordIncorrecto, MessageKind::Warning);
        reconnect();
        return LoginResult::WrongPassword;
    }
    // The password is right but must be changed before the session starts. The connection stays
    // where it is, so that nuevoPassword writes to the database that was checked.
    if (db::isShippedPassword(id, password)) {
        pending_ = PendingUser{id, nombre, password};
        return LoginResult::NewPasswordNeeded;
    }
    logIn(id, nombre);
    return LoginResult::LoggedIn;
}

// nombre may refer to the string inside pending_, as it does when nuevoPassword calls, so pending_
// is cleared only after its use. Dropping mainSettings_ lets a company's own settings stay in
// force.
void LoginLogic::logIn(int id, const QString& nombre) {
    ctx_.session().logIn(id, nombre);
    mainSettings_.reset();
    pending_.reset();
}

// Each password turned down, and a failed write, leaves pending_ set so that the call can be
// repeated. Without a pending user there is nobody to store it for, and the answer is Refused.
LoginResult LoginLogic::nuevoPassword(const QString& password, const QString& confirmacion) {
    if (!pending_) return LoginResult::Refused;
    if (password.isEmpty()) {
        ctx_.messages().show(texts::kPasswordNuevoVacio, MessageKind::Warning);
        return LoginResult::NewPasswordNeeded;
    }
    if (password != confirmacion) {
        ctx_.messages().show(texts::kPasswordsDistintos, MessageKind::Warning);
        return LoginResult::NewPasswordNeeded;
    }
    if (password == pending_->shipped) {
        ctx_.messages().show(texts::kPasswordDeFabrica, MessageKind::Warning);
        return LoginResult::NewPasswordNeeded;
    }
    try {
        storeUserPassword(ctx_.cnn(), pending_->id, password);
    } catch (const db::DbError& error) {
        ctx_.messages().showWithDetail(texts::kBaseInaccesible, error.message(), MessageKind::Error);
        return LoginResult::NewPasswordNeeded;
    }
    logIn(pending_->id, pending_->nombre);
    return LoginResult::LoggedIn;
}

void LoginLogic::cancelNuevoPassword() {
    pending_.reset();
    reconnect();
}

// A failure to open is shown but not passed on: entrar looks for a connection at the next try and
// calls this again if there is none. The session goes back to the main company either way.
void LoginLogic::reconnect() {
    if (mainSettings_) {
        ctx_.conf() = *mainSettings_;
        mainSettings_.reset();
    }
    try {
        ctx_.openMainDatabase();
    } catch (const std::exception&) {
        ctx_.messages().show(texts::kBaseInaccesible, MessageKind::Error);
    }
    ctx_.session().useMainCompany();
}

}  // namespace morva::core
