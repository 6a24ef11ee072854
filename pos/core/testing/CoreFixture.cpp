/*
 * Builds a complete program folder for a test and drives the real start-up and first login over
 * it. SetUpWithDatabase makes the databases and writes the ini files that lead to them;
 * startContext then starts a context on that folder and keeps it in `ctx`. workstation and
 * addCompany read from `ctx` and so need that call first, while addUser and setSetting work on
 * whichever database they are handed. The login helpers put their input on timers before the login
 * begins.
 */
#include "pos/core/testing/CoreFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/IniFile.h"
#include "pos/core/Login.h"
#include "pos/core/NewPasswordDialog.h"
#include "pos/core/Program.h"
#include "pos/core/ProgramFolder.h"
#include "pos/core/Startup.h"
#include "schema/CompanyFiles.h"
#include "schema/SchemaBuilder.h"

namespace morva::core::test {

void CoreFixture::SetUpWithDatabase() {
    {
        // The enclosing block ends this connection before the program opens the same file.
        db::ConnectionSettings machine;
        machine.path = ProgramFolder(home()).machineDatabase();
        db::Database db(machine);
        db::createMachineDatabase(db);
    }
    if (engine() == db::Engine::SQLite) {
        db::ConnectionSettings settings;
        settings.path = QDir(home()).filePath(kMainDatabaseFile);
        db::Database main(settings);
        db::createCompanyDatabase(main);
        // The first line is the folder of the main database, the second the engine's name.
        writeFile(QStringLiteral("BaseDeDatos.ini"), (home() + QStringLiteral("/\nSQLite\n")).toUtf8());
    } else {
        const db::ConnectionSettings& s = testDb().settings();
        const QString shared = QDir(home()).filePath(QStringLiteral("Archivos"));
        QDir().mkpath(shared);
        // Gives lines such as "localhost:5432/pruebas", "PostgreSQL" and the shared folder with a
        // closing slash. The last arg call fills %3 and %4 together, so a percent sign in the
        // database name is not taken for a placeholder.
        writeFile(
            QStringLiteral("BaseDeDatos.ini"),
            QStringLiteral("%1:%2/%3\nPostgreSQL\n%4/\n").arg(s.host).arg(s.port).arg(s.database, shared).toUtf8());
        IniFile login(QDir(home()).filePath(QStringLiteral("Instalacion.ini")).toStdString(), IniFile::Encoding::Utf8);
        login.writeString("Servidor", "Usuario", s.user.toStdString());
        login.writeString("Servidor", "Password", s.password.toStdString());
        login.writeString("Servidor", "Esquema", s.schema.toStdString());
    }
}

void CoreFixture::TearDown() {
    // The context goes first, as it holds connections to the database that the base class then
    // tears down.
    ctx.reset();
    EngineTest::TearDown();
}

void CoreFixture::writeFile(const QString& name, const QByteArray& content) const {
    QFile file(QDir(home()).filePath(name));
    // A failed assertion leaves only this function: the test is marked failed, but the caller
    // carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

bool CoreFixture::startContext() {
    // Stored before the start-up runs, so a test can still look at the context after a false
    // result.
    ctx = std::make_unique<AppContext>(home(), messages, clock);
    return startUp(*ctx, {});
}

std::unique_ptr<AppContext> CoreFixture::workstation(std::unique_ptr<db::Database> cnn, MessageService& shown) const {
    // startUp is not run on this context: its connection comes from the caller, and its user and
    // settings from `ctx`, which must therefore be started already.
    auto other = std::make_unique<AppContext>(home(), shown, clock);
    other->useDatabase(std::move(cnn));
    other->session().logIn(ctx->session().ConfUsuario(), ctx->session().NombreUsuario());
    other->conf() = ctx->conf();
    return other;
}

std::unique_ptr<db::Database> CoreFixture::addCompany(const QString& name, bool sincronizar, bool separada) {
    db::ConnectionSettings settings;
    // The file goes into the session's company folder, while the row below holds just its name.
    // The returned connection stays open and belongs to the caller.
    settings.path = QDir(ctx->session().companyFilesFolder()).filePath(companyDatabaseFile(name));
    auto company = std::make_unique<db::Database>(settings);
    db::createCompanyDatabase(*company);
    ctx->cnn().insert(QStringLiteral("Tbl_app_empresas"), {{QStringLiteral("Empresa"), name},
                                                           {QStringLiteral("BaseDeDatos"), companyDatabaseFile(name)},
                                                           {QStringLiteral("Sincronizar"), sincronizar},
                                                           {QStringLiteral("ConfiguracionSeparada"), separada}});
    return company;
}

void CoreFixture::addUser(db::Database& db, int id, const QString& usuario, const QString& storedPassword,
                          const QString& nombre) {
    // The password is not hashed here, so a test can store either a hash or an old clear password.
    db.insert(QStringLiteral("tbl_app_usuarios"), {{QStringLiteral("Id"), id},
                                                   {QStringLiteral("Usuario"), usuario},
                                                   {QStringLiteral("Password"), storedPassword},
                                                   {QStringLiteral("Nombre"), nombre}});
}

void CoreFixture::setSetting(db::Database& db, int id, const QString& valor) {
    // Deleting first lets the same call add a setting or replace one, without a second row for the
    // id.
    db.exec(QStringLiteral("delete from Tbl_App_Configuracion where Id = :id"), {{QStringLiteral("id"), id}});
    db.insert(QStringLiteral("Tbl_App_Configuracion"), {{QStringLiteral("Id"), id}, {QStringLiteral("Valor"), valor}});
}

bool CoreFixture::firstLogin(Program& program, const QString& newPassword) {
    TFrmLogin* login = program.loginWindow();
    // Queued before login() is called, so the keys are typed once it is processing events; Return
    // after each box moves the login on.
    QTimer::singleShot(0, login, [login] {
        QTest::keyClicks(login->Edit1, QStringLiteral("admin"));
        QTest::keyClick(login->Edit1, Qt::Key_Return);
        QTest::keyClicks(login->Edit2, QStringLiteral("admin"));
        QTest::keyClick(login->Edit2, Qt::Key_Return);
    });
    // Also has to be set up before login(), which does not return until the login is over.
    answerNewPasswordLater(newPassword);
    return program.login();
}

void CoreFixture::answerNewPasswordLater(const QString& password) {
    // Has no parent and deletes itself once it has answered or given up.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, password, ticks = 0]() mutable {
        // Another modal widget, or none, gives null here, and the polling goes on.
        auto* dialog = qobject_cast<NewPasswordDialog*>(QApplication::activeModalWidget());
        // At 10 ms a tick, the thousandth tick without a dialog ends the wait after about ten
        // seconds, so a login that asks for no new password leaves no timer running.
        if (!dialog && ++ticks < 1000) return;
        poll->stop();
        poll->deleteLater();
        if (!dialog) return;
        dialog->EdtPassword->setText(password);
        dialog->EdtConfirmacion->setText(password);
        dialog->BtnAceptar->click();
    });
    poll->start();
}

}  // namespace morva::core::test
