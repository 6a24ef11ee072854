/*
 * Drives LoginLogic through its outcomes: logged in, unknown user, wrong password, new password
 * needed and fatal. The fixture starts a context and adds the user ana to the main database; enter
 * logs in there, while the company tests call entrar with a company name and its database file.
 * Each outcome is checked against the session, the recorded messages and the connection that is
 * open afterwards. A refused attempt must leave the session without a user and the main database
 * in use, because the next attempt starts from there.
 */
#include <gtest/gtest.h>

#include "common/PasswordHash.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/LoginLogic.h"
#include "pos/core/testing/CoreFixture.h"

namespace morva::core {
namespace {

class LoginTest : public test::CoreFixture {
protected:
    void SetUpWithDatabase() override {
        CoreFixture::SetUpWithDatabase();
        ASSERT_TRUE(startContext()) << messages.texts.join('\n').toStdString();
        addUser(ctx->cnn(), 7, QStringLiteral("ana"), QString::fromStdString(password::hash("Secreto1", 1000)),
                QStringLiteral("Ana López"));
        login = std::make_unique<LoginLogic>(*ctx);
    }
    // Logs in without choosing a company, so the user is looked up in the main database.
    LoginResult enter(const QString& usuario, const QString& password) {
        return login->entrar(usuario, password, false, {}, {});
    }
    // Reads the column directly, so that tests see what is stored and not only whether a login
    // works.
    QString storedPassword(db::Database& db, int id) {
        return db.scalar(QStringLiteral("select Password from tbl_app_usuarios where Id = :id"), {{"id", id}})
            .toString();
    }
    std::unique_ptr<LoginLogic> login;
};

TEST_P(LoginTest, RightPasswordLogsTheUserIn) {
    EXPECT_EQ(enter("ana", "Secreto1"), LoginResult::LoggedIn);
    EXPECT_EQ(ctx->session().ConfUsuario(), 7);
    EXPECT_EQ(ctx->session().NombreUsuario(), "Ana López");
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_FALSE(ctx->session().Multiempresa());
    EXPECT_EQ(ctx->session().companyName(), "Principal");
}

TEST_P(LoginTest, WrongPasswordOrUserIsRefusedWithItsMessage) {
    struct Case {
        QString usuario, password, message;
        LoginResult result;
    };
    // The password is compared exactly, with its letter case and a blank at the end. An unknown
    // user gets its own message even when the password belongs to somebody else.
    const Case cases[] = {
        {"ana", "secreto1", texts::kPasswordIncorrecto, LoginResult::WrongPassword},
        {"ana", "Secreto1 ", texts::kPasswordIncorrecto, LoginResult::WrongPassword},
        {"ana", "", texts::kPasswordIncorrecto, LoginResult::WrongPassword},
        {"beto", "Secreto1", texts::kUsuarioIncorrecto, LoginResult::UnknownUser},
        {"", "", texts::kUsuarioIncorrecto, LoginResult::UnknownUser},
    };
    for (const Case& c : cases) {
        // The recorded texts pile up over the attempts, so each case starts from an empty list.
        messages.texts.clear();
        EXPECT_EQ(enter(c.usuario, c.password), c.result) << c.usuario.toStdString() << "/" << c.password.toStdString();
        EXPECT_EQ(messages.texts, QStringList{c.message});
        EXPECT_EQ(ctx->session().ConfUsuario(), 0);
        // A refusal must leave an open connection that still answers queries, or the user could
        // not try again.
        ASSERT_TRUE(ctx->hasCnn());
        EXPECT_EQ(ctx->cnn().scalar("select count(*) from Tbl_app_empresas").toInt(), 1);
    }
    EXPECT_EQ(enter("ANA", "Secreto1"), LoginResult::LoggedIn);  // the database compares names
}

// SQLite's built-in case folding covers only ASCII letters, so matching É with é takes more than
// its defaults.
TEST_P(LoginTest, UserNameIgnoresLetterCaseAccentedCapitalsIncluded) {
    addUser(ctx->cnn(), 9, QStringLiteral("josé"), QString::fromStdString(password::hash("Clave9", 1000)),
            QStringLiteral("José"));
    EXPECT_EQ(enter("JOSÉ", "Clave9"), LoginResult::LoggedIn);
    EXPECT_EQ(ctx->session().ConfUsuario(), 9);
}

TEST_P(LoginTest, EmptyLoginWithEmptyPasswordNeverLogsIn) {
    addUser(ctx->cnn(), 8, QStringLiteral(""), QStringLiteral(""), QStringLiteral("Sin nombre"));
    // The user exists here and the stored text equals the typed one, yet the result is
    // WrongPassword. Without such a row the same input gives UnknownUser.
    EXPECT_EQ(enter("", ""), LoginResult::WrongPassword);
    EXPECT_EQ(ctx->session().ConfUsuario(), 0);
}

TEST_P(LoginTest, OldClearPasswordLogsInOnceAndIsThenHashed) {
    addUser(ctx->cnn(), 9, QStringLiteral("luis"), QStringLiteral("Viejo99"), QStringLiteral("Luis"));
    EXPECT_EQ(enter("luis", "viejo99"), LoginResult::WrongPassword);
    // A failed attempt leaves the stored text alone; only a login that succeeds replaces it with a
    // hash.
    EXPECT_EQ(storedPassword(ctx->cnn(), 9), "Viejo99");
    EXPECT_EQ(enter("luis", "Viejo99"), LoginResult::LoggedIn);
    const QString stored = storedPassword(ctx->cnn(), 9);
    EXPECT_TRUE(password::isHash(stored.toStdString()));
    EXPECT_FALSE(stored.contains("Viejo99"));
    EXPECT_TRUE(password::verify("Viejo99", stored.toStdString()));
    EXPECT_EQ(enter("luis", "Viejo99"), LoginResult::LoggedIn);
    // The second login finds a hash and does not write it again, so the text stays the same to the
    // last character.
    EXPECT_EQ(storedPassword(ctx->cnn(), 9), stored);
}

// This login takes two steps: entrar accepts the password but logs nobody in, and nuevoPassword
// finishes it. nuevoPassword is given no user name, so it has to follow entrar on the same
// LoginLogic.
TEST_P(LoginTest, ShippedAdministratorPasswordMustBeReplacedAtItsFirstUse) {
    EXPECT_EQ(enter("admin", "admin"), LoginResult::NewPasswordNeeded);
    EXPECT_EQ(ctx->session().ConfUsuario(), 0);  // not logged in yet
    // Each refusal has its own text and keeps the login waiting for a new password, so another try
    // needs no new entrar.
    const struct {
        const char* password;
        const char* confirmacion;
        QString message;
    } refused[] = {{"", "", texts::kPasswordNuevoVacio},
                   {"Nueva1", "nueva1", texts::kPasswordsDistintos},
                   {"admin", "admin", texts::kPasswordDeFabrica}};
    for (const auto& c : refused) {
        messages.texts.clear();
        EXPECT_EQ(login->nuevoPassword(c.password, c.confirmacion), LoginResult::NewPasswordNeeded);
        EXPECT_EQ(messages.texts, QStringList{c.message});
        EXPECT_EQ(ctx->session().ConfUsuario(), 0);
    }
    messages.texts.clear();
    EXPECT_EQ(login->nuevoPassword("Nueva1", "Nueva1"), LoginResult::LoggedIn);
    EXPECT_EQ(ctx->session().ConfUsuario(), 1);
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(password::verify("Nueva1", storedPassword(ctx->cnn(), 1).toStdString()));

    // A fresh LoginLogic has no part in the change above, so these two logins depend on what was
    // stored: the old password fails and the new one works.
    LoginLogic again(*ctx);
    EXPECT_EQ(again.entrar("admin", "admin", false, {}, {}), LoginResult::WrongPassword);
    EXPECT_EQ(again.entrar("admin", "Nueva1", false, {}, {}), LoginResult::LoggedIn);
}

TEST_P(LoginTest, CompanySwitchChecksTheCompanysOwnUsers) {
    auto sucursal = addCompany("Sucursal2", false, false);
    addUser(*sucursal, 20, QStringLiteral("pepe"), QStringLiteral("Clave20"), QStringLiteral("Pepe"));
    const QList<Empresa> rows = login->empresas();
    // The main company has a row of its own, so one added branch makes two. With a single row
    // there is nothing to choose and the list is not shown.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(LoginLogic::listShown(rows));
    EXPECT_FALSE(LoginLogic::listShown(rows.mid(0, 1)));

    // A user only the main company has is unknown in the branch.
    EXPECT_EQ(login->entrar("ana", "Secreto1", true, "Sucursal2", "Morva_Lorimet_Sucursal2.db"),
              LoginResult::UnknownUser);
    // The attempt had moved on to the branch to look for the user. After the refusal the
    // connection, the company flag and both folders must be those of the main company again.
    EXPECT_EQ(ctx->cnn().engine(), engine());  // back on the main database
    EXPECT_FALSE(ctx->session().Multiempresa());
    EXPECT_EQ(ctx->session().RutaSistema(), home() + "/");
    EXPECT_EQ(ctx->session().RutaServerMultiEmpresa(), ctx->session().companyFilesFolder());
    EXPECT_EQ(login->entrar("pepe", "x", true, "Sucursal2", "Morva_Lorimet_Sucursal2.db"), LoginResult::WrongPassword);

    EXPECT_EQ(login->entrar("pepe", "Clave20", true, "Sucursal2", "Morva_Lorimet_Sucursal2.db"), LoginResult::LoggedIn);
    EXPECT_EQ(ctx->session().ConfUsuario(), 20);
    EXPECT_TRUE(ctx->session().Multiempresa());
    EXPECT_EQ(ctx->session().companyName(), "Sucursal2");
    EXPECT_EQ(ctx->session().RutaSistema(), home() + "/Sucursal2/");
    EXPECT_EQ(ctx->session().RutaServerMultiEmpresa(), ctx->session().companyFilesFolder() + "Sucursal2/");
    // The branch is on SQLite whichever engine the main database runs on in this round.
    EXPECT_EQ(ctx->cnn().engine(), db::Engine::SQLite);
    EXPECT_EQ(ctx->session().CaptionRibbon(), "Morva Lorimet 5 - Sucursal2");  // one suffix after three attempts
}

TEST_P(LoginTest, PrincipalInTheListStaysOnTheMainDatabase) {
    addCompany("Sucursal2", false, false);
    // The third argument says that a company was chosen, but choosing the main one must not count
    // as a switch: Multiempresa stays false.
    EXPECT_EQ(login->entrar("ana", "Secreto1", true, "Principal", "Morva_Lorimet.db"), LoginResult::LoggedIn);
    EXPECT_EQ(ctx->cnn().engine(), engine());
    EXPECT_EQ(ctx->session().CaptionRibbon(), "Morva Lorimet 5 - Principal");
    EXPECT_FALSE(ctx->session().Multiempresa());
}

TEST_P(LoginTest, CompanyNamesWithBlanksLogInAndPathNamesEndTheProgram) {
    auto tienda = addCompany("Mi Tienda", false, false);
    addUser(*tienda, 21, QStringLiteral("rosa"), QStringLiteral("Clave21"), QStringLiteral("Rosa"));
    EXPECT_EQ(login->entrar("rosa", "Clave21", true, "Mi Tienda", "Morva_Lorimet_Mi Tienda.db"), LoginResult::LoggedIn);
    EXPECT_EQ(ctx->session().RutaSistema(), home() + "/Mi Tienda/");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();

    // The first three pairs have a company name that would lead to another folder, with a plain
    // file name. The last has a good company name, but its file name climbs out of the folder.
    for (const auto& [empresa, base] : {std::pair<QString, QString>{"../x", "Morva_Lorimet_x.db"},
                                        {"a/b", "Morva_Lorimet_ab.db"},
                                        {"..", "Morva_Lorimet_punto.db"},
                                        {"Norte", "../Morva_Lorimet.db"}}) {
        // The login before this loop ended in a branch. Each round goes back to the main company
        // and its database first, because the row below belongs in the main list of companies, and
        // clears the user so that the check for 0 means something.
        ctx->session().useMainCompany();
        ctx->openMainDatabase();
        ctx->session().logIn(0, ctx->session().NombreUsuario());
        ctx->cnn().insert("Tbl_app_empresas", {{"Empresa", empresa}, {"BaseDeDatos", base}});
        messages.texts.clear();
        // Ana's password is right, so only the names can stop her. The result is Fatal and not a
        // refusal that invites another try.
        EXPECT_EQ(login->entrar("ana", "Secreto1", true, empresa, base), LoginResult::Fatal) << empresa.toStdString();
        EXPECT_EQ(messages.texts, QStringList{texts::kBaseInaccesible});
        EXPECT_EQ(ctx->session().ConfUsuario(), 0);
        EXPECT_EQ(ctx->session().RutaSistema(), home() + "/");
    }
}

TEST_P(LoginTest, CompanyWhoseFileFailsEndsTheProgram) {
    // The row is written straight into the list and the test creates no database file for it, so
    // the login meets a company that it cannot open.
    ctx->cnn().insert("Tbl_app_empresas", {{"Empresa", "Perdida"}, {"BaseDeDatos", "Morva_Lorimet_Perdida.db"}});
    EXPECT_EQ(login->entrar("ana", "Secreto1", true, "Perdida", "Morva_Lorimet_Perdida.db"), LoginResult::Fatal);
    EXPECT_EQ(messages.texts, QStringList{texts::kBaseInaccesible});
}

MORVA_ON_BOTH_ENGINES(LoginTest);

}  // namespace
}  // namespace morva::core
