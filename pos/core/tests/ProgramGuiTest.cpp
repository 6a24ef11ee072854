/*
 * Drives the whole program from start to main window by typing into its real dialogs, on both
 * database engines. Program::login() blocks in a modal loop, so each test queues its keystrokes
 * and clicks on zero timers first and then calls login(), whose loop runs them. Afterwards the
 * tests look at the recorded messages, the session, the stored password and the window titles.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/PasswordHash.h"
#include "pos/core/AppContext.h"
#include "pos/core/Login.h"
#include "pos/core/NewPasswordDialog.h"
#include "pos/core/Principal.h"
#include "pos/core/Program.h"
#include "pos/core/testing/CoreFixture.h"
#include "schema/SchemaBuilder.h"

namespace morva::core {
namespace {

// The real program, driven through its windows.
class ProgramGuiTest : public test::CoreFixture {
protected:
    // Types into the login window once its modal loop runs, and presses Entrar.
    void typeLoginLater(TFrmLogin* login, const QString& usuario, const QString& password) {
        // The login window is the timer's context object, so the callback is dropped if the window
        // is destroyed before it fires.
        QTimer::singleShot(0, login, [=] {
            login->Edit1->clear();
            login->Edit2->clear();
            QTest::keyClicks(login->Edit1, usuario);
            QTest::keyClick(login->Edit1, Qt::Key_Return);  // moves to the password box
            QTest::keyClicks(login->Edit2, password);
            // Return in the password box submits the attempt, so the check below is queued only
            // once that key press has been handled. Without the cancel, a refused attempt would
            // keep login() waiting for input and the test would hang.
            QTest::keyClick(login->Edit2, Qt::Key_Return);
            // A refused attempt leaves the window open: cancel it.
            QTimer::singleShot(0, login, [login] {
                if (login->isVisible()) login->BtnCancelar->click();
            });
        });
    }
};

TEST_P(ProgramGuiTest, AdministratorLogsInAndTheMainWindowNamesTheCompany) {
    Program program(home(), messages, clock);
    ASSERT_TRUE(program.start()) << messages.texts.join('\n').toStdString();
    TFrmLogin* login = program.loginWindow();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->windowTitle(), "Acceso Zumetrix");

    // Only the capital A differs from the shipped password used further down, so the refusal comes
    // from letter case alone.
    typeLoginLater(login, "admin", "Admin");  // letter case counts
    EXPECT_FALSE(program.login());
    EXPECT_EQ(messages.texts, QStringList{"El password es incorrecto, por favor intentalo de nuevo"});
    EXPECT_FALSE(login->CmbEmpresas->isVisible());  // one company: no list

    // The shipped password asks for a new one before the main window opens.
    typeLoginLater(login, "admin", "admin");
    // Has to be queued before login(), because the new password is asked for while that call is
    // still running.
    answerNewPasswordLater("Mostrador#24");
    ASSERT_TRUE(program.login()) << messages.texts.join('\n').toStdString();
    QMainWindow& main = program.showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_TRUE(main.windowTitle().contains("Principal")) << main.windowTitle().toStdString();
    EXPECT_EQ(main.windowTitle(), "Morva Lorimet 5 - Principal");
    EXPECT_EQ(program.context().session().ConfUsuario(), 1);
    EXPECT_EQ(program.context().session().NombreUsuario(), "Administrador");
    // Read back from the table to show that the new password was saved as a hash and not as clear
    // text.
    const std::string stored =
        program.context().cnn().scalar("select Password from tbl_app_usuarios where Id = 1").toString().toStdString();
    EXPECT_TRUE(password::isHash(stored));
    EXPECT_TRUE(password::verify("Mostrador#24", stored));
    EXPECT_FALSE(password::verify("admin", stored));  // the shipped password no longer works
    main.close();
}

TEST_P(ProgramGuiTest, CancellingTheNewPasswordLeavesNoOneLoggedIn) {
    Program program(home(), messages, clock);
    ASSERT_TRUE(program.start()) << messages.texts.join('\n').toStdString();
    TFrmLogin* login = program.loginWindow();
    typeLoginLater(login, "admin", "admin");
    // The typing was queued first, so it opens the dialog from within the login loop. The second
    // hop lets that happen before the active modal widget is looked up; the cast leaves any other
    // window alone.
    QTimer::singleShot(0, login, [] {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<NewPasswordDialog*>(QApplication::activeModalWidget()))
                dialog->BtnCancelar->click();
        });
    });
    EXPECT_FALSE(program.login());
    // User 0 means nobody is logged in: a correct old password is not enough while the new one is
    // outstanding.
    EXPECT_EQ(program.context().session().ConfUsuario(), 0);
}

TEST_P(ProgramGuiTest, ChosenCompanyNamesTheMainWindow) {
    Program program(home(), messages, clock);
    ASSERT_TRUE(program.start());
    AppContext& c = program.context();
    db::ConnectionSettings settings;
    settings.path = c.session().companyFilesFolder() + "/Morva_Lorimet_Norte.db";
    {
        // The inner scope ends this connection before the login opens the same file.
        db::Database norte(settings);
        db::createCompanyDatabase(norte);
    }
    // The row holds the bare file name, while the file itself lies in the session's company
    // folder.
    c.cnn().insert("Tbl_app_empresas", {{"Empresa", "Norte"}, {"BaseDeDatos", "Morva_Lorimet_Norte.db"}});
    TFrmLogin* login = program.loginWindow();
    // Queued ahead of the typing, so the company is already chosen when Return submits the
    // credentials. With a second company the list must be visible.
    QTimer::singleShot(0, login, [login] {
        ASSERT_TRUE(login->CmbEmpresas->isVisible());
        login->CmbEmpresas->setCurrentIndex(login->CmbEmpresas->findText("Norte"));
    });
    typeLoginLater(login, "admin", "admin");
    answerNewPasswordLater("Norte#2024");
    ASSERT_TRUE(program.login()) << messages.texts.join('\n').toStdString();
    QMainWindow& main = program.showMainWindow();
    EXPECT_EQ(main.windowTitle(), "Morva Lorimet 5 - Norte");
    EXPECT_EQ(c.session().CaptionRibbon(), "Morva Lorimet 5 - Norte");
    main.close();
}

MORVA_ON_BOTH_ENGINES(ProgramGuiTest);

}  // namespace
}  // namespace morva::core
