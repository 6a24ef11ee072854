/*
 * Checks the users page: ticking modules grants permissions, and rows of the user grid are added,
 * edited and deleted. Permission ticks, deletions and password changes reach ctx->cnn() at once,
 * while a typed row stays pending until Return or "Aceptar" stores it. Tests select a user in the
 * grid first, because the module lists and the buttons act on the current row. Modal dialogs and
 * confirmations are prepared before the click that raises them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "pos/config/grids/RowGrid.h"
#include "pos/config/tests/ConfigFixture.h"
#include "pos/core/NewPasswordDialog.h"
#include "schema/Database.h"

namespace morva::config::test {
namespace {

class UsersPage : public ConfigFixture {
protected:
    TFrmConfiguracion* openUsers() {
        TFrmConfiguracion* screen = open();
        if (screen) showPage(screen, 5);
        return screen;
    }
    // Finds a user by login, which is column 1; column 0 holds the name. Gives -1 when the login
    // is not listed, which one test uses as proof of a deletion.
    int row(TFrmConfiguracion* s, const QString& usuario) {
        for (int r = 0; r < s->GridUsuarios->rowCount(); ++r)
            if (s->GridUsuarios->text(r, 1) == usuario) return r;
        return -1;
    }
    QListWidgetItem* entry(QListWidget* list, const QString& nombre) {
        const QList<QListWidgetItem*> found = list->findItems(nombre, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Counts rows instead of testing for one, so that a grant stored twice can be told from a
    // single one.
    qint64 grants(int usuario, int modulo) {
        return ctx->cnn()
            .scalar("select count(*) from tbl_app_permisos where Usuario = :u and Modulo = :m",
                    {{"u", usuario}, {"m", modulo}})
            .toLongLong();
    }
    // Types a cell's text as the user would, leaving the row pending.
    void type(RowGrid* grid, int r, int c, const QString& text) { grid->item(r, c)->setText(text); }
};

TEST_P(UsersPage, TicksGrantAndRevokeAtOnceAndTheRibbonFollows) {
    // The lists show module names, so the name is read from the table to find the entry for module
    // 45.
    const QString nombre = ctx->cnn().scalar("select Nombre from tbl_app_modulos where Id = 45").toString();
    const int padre = ctx->cnn().scalar("select Padre from tbl_app_modulos where Id = 45").toInt();
    // A parent of 0 puts the module in the top list, ChkModulos; a child module would be in
    // ChkOpciones.
    ASSERT_EQ(padre, 0);
    // User 2 is "cajero". Without grants his box starts unticked, so the tick below is a real
    // change.
    ctx->cnn().exec("delete from tbl_app_permisos where Usuario = 2");
    TFrmConfiguracion* s = openUsers();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GridUsuarios->columnCount(), 2);  // no password column
    s->GridUsuarios->setCurrentCell(row(s, "cajero"), 0);
    QListWidgetItem* item = entry(s->ChkModulos, nombre);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    // Changing the check state is itself the user's action here: the grant is counted straight
    // away, without "Aceptar".
    item->setCheckState(Qt::Checked);
    EXPECT_EQ(grants(2, 45), 1);
    ctx->cnn().insert("tbl_app_permisos", {{"Usuario", 2}, {"Modulo", 45}});  // from another workstation
    // There are two rows for the same grant by now, and one untick has to remove both.
    item->setCheckState(Qt::Unchecked);
    EXPECT_EQ(grants(2, 45), 0);

    // A grant of one's own shows in the ribbon at once.
    grant(1, {});
    // User 1's grants were just replaced by none. Refreshing the ribbon gives a disabled action to
    // start from, so its later enabling can only come from the tick.
    main->AplicarPermisos();
    ASSERT_FALSE(enabled("AcConfigGeneral"));
    for (int r = 0; r < s->GridUsuarios->rowCount(); ++r)
        if (s->GridUsuarios->rowId(r) == 1) s->GridUsuarios->setCurrentCell(r, 0);
    // "Configuración General" (66) is an option under its module (64).
    const QString module64 = ctx->cnn().scalar("select Nombre from tbl_app_modulos where Id = 64").toString();
    const QString module66 = ctx->cnn().scalar("select Nombre from tbl_app_modulos where Id = 66").toString();
    // The options list follows a click on a module, so the signal is emitted in place of a mouse
    // click before the option is looked up.
    emit s->ChkModulos->itemClicked(entry(s->ChkModulos, module64));
    QListWidgetItem* option = entry(s->ChkOpciones, module66);
    ASSERT_TRUE(option);
    EXPECT_EQ(entry(s->ChkModulos, module64)->checkState(), Qt::Unchecked);  // no inheritance along the tree
    option->setCheckState(Qt::Checked);
    // The test does not call AplicarPermisos() again; the tick has to refresh the ribbon itself.
    EXPECT_TRUE(enabled("AcConfigGeneral"));
}

TEST_P(UsersPage, UserOneStaysAndADeletedUserTakesHisGrants) {
    ctx->cnn().insert("tbl_app_usuarios", {{"Id", 3}, {"Nombre", "Tercero"}, {"Usuario", "tercero"}, {"Activo", true}});
    alignUserIds();
    grant(3, {2, 45});
    TFrmConfiguracion* s = openUsers();
    ASSERT_TRUE(s);
    for (int r = 0; r < s->GridUsuarios->rowCount(); ++r)
        if (s->GridUsuarios->rowId(r) == 1) s->GridUsuarios->setCurrentCell(r, 0);
    // Refused without a question, so no answer is queued for this click.
    s->BtnBorrarUsuario->click();
    EXPECT_EQ(messages.texts.last(), "¡No puedes borrar este usuario!");
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_usuarios where Id = 1").toInt(), 1);

    s->GridUsuarios->setCurrentCell(row(s, "tercero"), 0);
    // The answer is queued before the click, because the confirmation is asked while the click is
    // being handled.
    messages.answers << true;
    s->BtnBorrarUsuario->click();
    EXPECT_EQ(messages.texts.last(), "¿Estas seguro de querer borrar este usuario?");
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_usuarios where Id = 3").toInt(), 0);
    // The two grants given above must go with the user, not stay behind under his number.
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_permisos where Usuario = 3").toInt(), 0);
    EXPECT_EQ(row(s, "tercero"), -1);

    // A new user never takes the deleted one's number.
    s->BtnAgregarUsuario->click();
    // Adding makes the new row current. Its index is kept because the row has no stored user until
    // Return is pressed.
    const int added = s->GridUsuarios->currentRow();
    type(s->GridUsuarios, added, 0, "Cuarto Usuario");
    type(s->GridUsuarios, added, 1, "cuarto");
    QTest::keyClick(s->GridUsuarios, Qt::Key_Return);
    const qint64 id = s->GridUsuarios->rowId(added);
    // The deleted user had number 3, so the new one must get 4 or more.
    EXPECT_GT(id, 3);
    EXPECT_EQ(ctx->cnn().scalar("select Fecha from tbl_app_usuarios where Id = :id", {{"id", id}}).toDateTime(),
              clock.now());
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_permisos where Usuario = :id", {{"id", id}}).toInt(), 0);
}

TEST_P(UsersPage, ARepeatedLoginIsRefusedAndAceptarSaysNoSuccess) {
    TFrmConfiguracion* s = openUsers();
    ASSERT_TRUE(s);
    const int users = ctx->cnn().scalar("select count(*) from tbl_app_usuarios").toInt();
    s->BtnAgregarUsuario->click();
    const int added = s->GridUsuarios->currentRow();
    type(s->GridUsuarios, added, 0, "Otro Cajero");
    // The existing login is "cajero": the check for repeats ignores case.
    type(s->GridUsuarios, added, 1, "CAJERO");
    QTest::keyClick(s->GridUsuarios, Qt::Key_Return);
    const QString refused = "Ya existe un usuario con ese nombre de usuario, por favor elige otro.";
    EXPECT_EQ(messages.texts.last(), refused);
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_usuarios").toInt(), users);
    // Emptying the list lets the next check prove that the refusal is the only message, with no
    // success text before or after it.
    messages.texts.clear();
    // The refused row is still pending, so "Aceptar" tries to store it again and meets the same
    // refusal.
    s->BtnAceptar->click();
    EXPECT_EQ(messages.texts, QStringList{refused});

    // Names may repeat; the row then stores and "Aceptar" succeeds.
    type(s->GridUsuarios, added, 0, "Cajero Uno");
    type(s->GridUsuarios, added, 1, "cajero2");
    // This time Return is not pressed: "Aceptar" itself stores the corrected row before it reports
    // success.
    s->BtnAceptar->click();
    EXPECT_EQ(messages.texts.last(), "Datos guardados correctamente, gracias!");
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from tbl_app_usuarios where Usuario = 'cajero2'").toInt(), 1);
}

TEST_P(UsersPage, APasswordIsStoredAsAHashNeverShown) {
    TFrmConfiguracion* s = openUsers();
    ASSERT_TRUE(s);
    s->GridUsuarios->setCurrentCell(row(s, "cajero"), 0);
    // Prepared before the click, since the dialog is modal and the click does not return until it
    // is closed.
    whenModal([](QWidget* dialog) {
        auto* d = qobject_cast<core::NewPasswordDialog*>(dialog);
        ASSERT_TRUE(d);
        d->EdtPassword->setText("Nueva#1");
        d->EdtConfirmacion->setText("Nueva#1");
        d->BtnAceptar->click();
    });
    s->BtnPassword->click();
    // Read from the table because the grid has no password column; the loop below confirms that no
    // cell shows the stored text.
    const QString stored = ctx->cnn().scalar("select Password from tbl_app_usuarios where Id = 2").toString();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains("Nueva#1"));
    for (int r = 0; r < s->GridUsuarios->rowCount(); ++r)
        for (int c = 0; c < s->GridUsuarios->columnCount(); ++c) EXPECT_NE(s->GridUsuarios->text(r, c), stored);

    whenModal([](QWidget* dialog) {
        auto* d = qobject_cast<core::NewPasswordDialog*>(dialog);
        // Two different entries must bring the message and leave the stored hash exactly as the
        // first change left it.
        d->EdtPassword->setText("uno");
        d->EdtConfirmacion->setText("dos");
        d->BtnAceptar->click();
    });
    s->BtnPassword->click();
    EXPECT_EQ(messages.texts.last(),
              "El password nuevo y su confirmación no coinciden, por favor escríbelos de nuevo, gracias");
    EXPECT_EQ(ctx->cnn().scalar("select Password from tbl_app_usuarios where Id = 2").toString(), stored);
}

MORVA_ON_BOTH_ENGINES(UsersPage);

}  // namespace
}  // namespace morva::config::test
