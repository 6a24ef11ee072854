/*
 * Logs a user into a second company's database and checks what that login takes from the main
 * company: product and customer rows, and settings. Each test fills the main database through
 * ctx->cnn(), makes the branch with addCompany, puts rows and a user in it, queues the answer to
 * the copy question and then calls entrar. The two flags given to addCompany choose the case: the
 * first makes the login ask about copying, the second makes the branch's own settings count.
 * Results are read back through the branch handle, the recorded message texts and ctx->conf().
 */
#include <gtest/gtest.h>

#include "common/PasswordHash.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/LoginLogic.h"
#include "pos/core/testing/CoreFixture.h"
#include "tests/support/NameIndexCheck.h"

namespace morva::core {
namespace {

// Login into a branch that takes the main company's products and customers.
class CompanySyncTest : public test::CoreFixture {
protected:
    // The base set-up comes first and the context must have started before LoginLogic is built on
    // it. A failed ASSERT leaves this function, so login then stays null.
    void SetUpWithDatabase() override {
        CoreFixture::SetUpWithDatabase();
        ASSERT_TRUE(startContext()) << messages.texts.join('\n').toStdString();
        login = std::make_unique<LoginLogic>(*ctx);
    }
    // Entries in extra replace the defaults of the same key: with {"Nombre", "Tornillo"} product 7
    // is stored as Tornillo and not as Producto 7.
    void product(db::Database& db, int id, double precio1, const QVariantMap& extra = {}) {
        QVariantMap row{{"Id", id}, {"Nombre", QStringLiteral("Producto %1").arg(id)}, {"Precio1", precio1}};
        row.insert(extra);
        db.insert("tbl_app_productos", row);
    }
    QVariant value(db::Database& db, const QString& sql) { return db.scalar(sql); }
    // Makes the company, its user and the login in one go, so answers must be queued before the
    // call. Tests that need rows, settings or a trigger in the branch before the login write these
    // steps out themselves.
    LoginResult enterBranch(bool sincronizar, bool separada) {
        branch = addCompany("Sucursal", sincronizar, separada);
        addUser(*branch, 5, "ana", QString::fromStdString(password::hash("Secreto1", 1000)), "Ana");
        return login->entrar("ana", "Secreto1", true, "Sucursal", "Morva_Lorimet_Sucursal.db");
    }
    std::unique_ptr<LoginLogic> login;
    // The test's own handle on the branch database, used to fill it before the login and to look
    // into it afterwards.
    std::unique_ptr<db::Database> branch;
};

TEST_P(CompanySyncTest, YesCopiesMainRowsOverTheBranchsAndKeepsItsOwn) {
    // Product 7 is on both sides, 8 only in the main company and 90 only in the branch, so one
    // copy shows an overwrite, an insert and a row left alone.
    product(ctx->cnn(), 7, 10, {{"Grabable", true}, {"Existencia", 3.5}});
    product(ctx->cnn(), 8, 20);
    ctx->cnn().insert("tbl_app_clientes",
                      {{"Id", 4}, {"Nombre", "Cliente Cuatro"}, {"Credito", true}, {"LimiteCredito", 500}});
    branch = addCompany("Sucursal", true, false);
    // Marca is set only on the branch's row. It must outlive the copy, although Precio1 of the
    // same row goes from 5 to 10.
    product(*branch, 7, 5, {{"Marca", "X"}});
    product(*branch, 90, 1);
    addUser(*branch, 5, "ana", QString::fromStdString(password::hash("Secreto1", 1000)), "Ana");
    // The answer to the copy question. It has to be queued before entrar, which asks while it
    // runs.
    messages.answers = {true};
    QList<std::pair<int, int>> steps;
    EXPECT_EQ(login->entrar("ana", "Secreto1", true, "Sucursal", "Morva_Lorimet_Sucursal.db",
                            [&](int done, int total) {
                                steps << std::pair{done, total};
                            }),
              LoginResult::LoggedIn);
    EXPECT_EQ(messages.texts, QStringList({texts::kPreguntaSincronizar, texts::kSincronizacionTerminada}));
    // Two products make one batch, reported as 2 of 2, and the single customer makes the next,
    // reported as 1 of 1. The count starts again with each table.
    EXPECT_EQ(steps, (QList<std::pair<int, int>>{{2, 2}, {1, 1}}));  // after each batch

    db::Database& b = *branch;
    EXPECT_EQ(value(b, "select Precio1 from tbl_app_productos where Id = 7").toDouble(), 10);
    EXPECT_EQ(value(b, "select Marca from tbl_app_productos where Id = 7").toString(), "X");
    EXPECT_EQ(value(b, "select Grabable from tbl_app_productos where Id = 7").toInt(), 1);
    EXPECT_EQ(value(b, "select Existencia from tbl_app_productos where Id = 7").toDouble(), 3.5);
    EXPECT_EQ(value(b, "select Precio1 from tbl_app_productos where Id = 8").toDouble(), 20);
    EXPECT_EQ(value(b, "select Precio1 from tbl_app_productos where Id = 90").toDouble(), 1);
    EXPECT_EQ(value(b, "select LimiteCredito from tbl_app_clientes where Id = 4").toDouble(), 500);
    EXPECT_EQ(value(b, "select Credito from tbl_app_clientes where Id = 4").toInt(), 1);
    EXPECT_EQ(ctx->cnn().settings().path, b.settings().path);  // logged into the branch
}

// The branch's products are found by name: those copied, those renamed by
// the copy, and its own.
TEST_P(CompanySyncTest, TheCopiedNamesAreFoundByTheSearch) {
    product(ctx->cnn(), 7, 10, {{"Nombre", "Tornillo"}});
    product(ctx->cnn(), 8, 20, {{"Nombre", "Tuerca"}});
    branch = addCompany("Sucursal", true, false);
    // The copy renames this product from Clavo to Tornillo, so its old name is among the words
    // checked below.
    product(*branch, 7, 5, {{"Nombre", "Clavo"}});
    product(*branch, 90, 1, {{"Nombre", "Broca"}});
    addUser(*branch, 5, "ana", QString::fromStdString(password::hash("Secreto1", 1000)), "Ana");
    messages.answers = {true};
    EXPECT_EQ(login->entrar("ana", "Secreto1", true, "Sucursal", "Morva_Lorimet_Sucursal.db"), LoginResult::LoggedIn);
    morva::test::expectNameIndexInStep(*branch, {"tornillo", "tuerca", "clavo", "broca"});
    // Ids 7, 8 and 90: product 7 exists on both sides and counts once.
    EXPECT_EQ(value(*branch, "select count(*) from tbl_app_productos").toInt(), 3);
}

TEST_P(CompanySyncTest, NoLogsInWithoutCopying) {
    product(ctx->cnn(), 7, 10);
    messages.answers = {false};
    EXPECT_EQ(enterBranch(true, false), LoginResult::LoggedIn);
    // The branch had no products of its own, so a single row here would mean that the copy ran in
    // spite of the answer. The text of a finished copy must be missing too.
    EXPECT_EQ(value(*branch, "select count(*) from tbl_app_productos").toInt(), 0);
    EXPECT_EQ(messages.texts, QStringList{texts::kPreguntaSincronizar});
}

TEST_P(CompanySyncTest, FailingRowIsReportedAndSkipped) {
    product(ctx->cnn(), 7, 10);
    product(ctx->cnn(), 8, 20);
    product(ctx->cnn(), 9, 30);
    branch = addCompany("Sucursal", true, false);
    // The branch needs its own product 8, because the trigger below fires on updates only; a plain
    // insert of that row would pass it.
    product(*branch, 8, 2);
    branch->exec(
        "create trigger rechaza before update on tbl_app_productos when new.Id = 8 "
        "begin select raise(abort, 'fila rechazada'); end");
    addUser(*branch, 5, "ana", QString::fromStdString(password::hash("Secreto1", 1000)), "Ana");
    messages.answers = {true};
    EXPECT_EQ(login->entrar("ana", "Secreto1", true, "Sucursal", "Morva_Lorimet_Sucursal.db"), LoginResult::LoggedIn);
    EXPECT_EQ(
        messages.texts,
        QStringList({texts::kPreguntaSincronizar,
                     "Existe un error de datos en el producto: 8 - Producto 8 , el registro se ha ignorado, gracias.",
                     texts::kSincronizacionTerminada}));
    // The refused row keeps the branch's price of 2, while 7 before it and 9 after it are copied.
    // The failure neither undoes the earlier row nor stops the later one.
    EXPECT_EQ(value(*branch, "select Precio1 from tbl_app_productos where Id = 8").toDouble(), 2);
    EXPECT_EQ(value(*branch, "select Precio1 from tbl_app_productos where Id = 7").toDouble(), 10);
    EXPECT_EQ(value(*branch, "select Precio1 from tbl_app_productos where Id = 9").toDouble(), 30);
}

// Rows go in batches; a bad row in the middle of a long table costs only itself.
TEST_P(CompanySyncTest, LongTableIsCopiedWholeExceptItsBadRow) {
    // One transaction for all the inserts, instead of a commit for each of the 450 rows.
    ctx->cnn().transaction([&] {
        for (int id = 1; id <= 450; ++id) product(ctx->cnn(), id, id);
    });
    branch = addCompany("Sucursal", true, false);
    // Row 250 must exist already, so that copying it is an update and meets the trigger.
    product(*branch, 250, 1);
    branch->exec(
        "create trigger rechaza before update on tbl_app_productos when new.Id = 250 "
        "begin select raise(abort, 'fila rechazada'); end");
    addUser(*branch, 5, "ana", QString::fromStdString(password::hash("Secreto1", 1000)), "Ana");
    messages.answers = {true};
    EXPECT_EQ(login->entrar("ana", "Secreto1", true, "Sucursal", "Morva_Lorimet_Sucursal.db"), LoginResult::LoggedIn);
    // The question, the one ignored row and the end of the copy: rows that share a batch with the
    // bad one bring no message.
    EXPECT_EQ(messages.texts.size(), 3);
    EXPECT_EQ(value(*branch, "select count(*) from tbl_app_productos").toInt(), 450);
    // Each price equals its Id, so a whole copy would add up to 450 * 451 / 2 = 101475. Row 250
    // keeps its price of 1 instead of 250, which takes off 249 and leaves 101226.
    EXPECT_EQ(value(*branch, "select sum(Precio1) from tbl_app_productos").toDouble(), 450 * 451 / 2 - 249);
    EXPECT_EQ(value(*branch, "select Nombre from tbl_app_productos where Id = 449").toString(), "Producto 449");
    morva::test::expectNameIndexInStep(*branch, {"producto", "to 250", "to 449"});
}

TEST_P(CompanySyncTest, TableThatCannotBeCopiedIsLeftAsItWas) {
    product(ctx->cnn(), 7, 10);
    ctx->cnn().insert("tbl_app_clientes", {{"Id", 4}, {"Nombre", "Nuevo"}});
    ctx->cnn().exec("alter table tbl_app_clientes drop column Monedero");  // the main table cannot be read
    branch = addCompany("Sucursal", true, false);
    product(*branch, 7, 5);
    branch->insert("tbl_app_clientes", {{"Id", 4}, {"Nombre", "Viejo"}});
    addUser(*branch, 5, "ana", QString::fromStdString(password::hash("Secreto1", 1000)), "Ana");
    messages.answers = {true};
    // Unlike a bad row, a table that cannot be read ends the attempt: the login is refused though
    // the password is right, and the session stays without user or branch.
    EXPECT_EQ(login->entrar("ana", "Secreto1", true, "Sucursal", "Morva_Lorimet_Sucursal.db"), LoginResult::Refused);
    EXPECT_EQ(messages.texts.size(), 2);  // the question, then the system's text
    EXPECT_EQ(ctx->session().ConfUsuario(), 0);
    EXPECT_FALSE(ctx->session().Multiempresa());
    EXPECT_EQ(value(*branch, "select Nombre from tbl_app_clientes where Id = 4").toString(), "Viejo");
    // The products table was done before; it stays copied.
    EXPECT_EQ(value(*branch, "select Precio1 from tbl_app_productos where Id = 7").toDouble(), 10);
}

TEST_P(CompanySyncTest, SeparateSettingsComeFromTheBranchOverTheMainOnes) {
    setSetting(ctx->cnn(), 15, "Matriz SA");
    setSetting(ctx->cnn(), 70, "16");
    setSetting(ctx->cnn(), 34, "Centro");
    // The settings were written after the context had started. A new context reads them, and login
    // is built again because it was made on the old one.
    ctx.reset();
    ASSERT_TRUE(startContext());
    login = std::make_unique<LoginLogic>(*ctx);
    branch = addCompany("Sucursal", false, true);
    setSetting(*branch, 70, "8");
    branch->exec("delete from Tbl_App_Configuracion where Id = 34");
    // Settings 70, 34 and 15 cover the three cases: a branch value that differs, a row that is
    // missing and a row that is there but empty.
    setSetting(*branch, 15, "");
    addUser(*branch, 5, "ana", QString::fromStdString(password::hash("Secreto1", 1000)), "Ana");

    // A failed attempt puts the main company's settings back.
    EXPECT_EQ(login->entrar("ana", "mal", true, "Sucursal", "Morva_Lorimet_Sucursal.db"), LoginResult::WrongPassword);
    // The branch holds 8 for this setting, so 16 shows that nothing of it remains after the
    // refused login.
    EXPECT_EQ(ctx->conf().ConfIVA, 16);

    EXPECT_EQ(login->entrar("ana", "Secreto1", true, "Sucursal", "Morva_Lorimet_Sucursal.db"), LoginResult::LoggedIn);
    EXPECT_EQ(ctx->conf().ConfIVA, 8);
    EXPECT_EQ(ctx->conf().ConfSucursal, "Centro");        // no branch row: the main value stays
    EXPECT_EQ(ctx->conf().ConfRazonSocial, "Matriz SA");  // empty branch value: the main value stays
}

TEST_P(CompanySyncTest, SharedSettingsStayTheMainOnes) {
    branch = addCompany("Sucursal", false, false);
    // The branch has a value of its own, but the second flag is false, so the login must not take
    // it. The main value is not set here: 16 is what the started context already holds.
    setSetting(*branch, 70, "8");
    addUser(*branch, 5, "ana", QString::fromStdString(password::hash("Secreto1", 1000)), "Ana");
    EXPECT_EQ(login->entrar("ana", "Secreto1", true, "Sucursal", "Morva_Lorimet_Sucursal.db"), LoginResult::LoggedIn);
    EXPECT_EQ(ctx->conf().ConfIVA, 16);
}

// Tests written with TEST_P run only once their suite is instantiated with parameters, so without
// this line none of the above would run.
MORVA_ON_BOTH_ENGINES(CompanySyncTest);

}  // namespace
}  // namespace morva::core
