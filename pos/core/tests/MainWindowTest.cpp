/*
 * Drives the main window through its actions, child windows and dialogs, and checks what comes
 * out: enabled state, open windows, messages and database rows. The set-up registers the test
 * actions in modules before a window exists, because the window is built from modules. Tests put
 * screen builders and settings in place first, then open the window and trigger actions by name; a
 * grant changed after that is followed by AplicarPermisos. The messages and steps lists collect
 * what was said and which special actions ran, so a test clears messages when it needs a fresh
 * start.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "pos/core/ActionTable.h"
#include "pos/core/CambiaUsuario.h"
#include "pos/core/ChildWindows.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/FocusHighlight.h"
#include "pos/core/NumericKeypad.h"
#include "pos/core/PendingScreen.h"
#include "pos/core/Ribbon.h"
#include "pos/core/SettingsLoader.h"
#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "tests/support/TextFit.h"

namespace morva::core {
namespace {

// Adds the test actions and a few readers of the window's state to the shared fixture. allEnabled,
// pageActions and children dereference main, so a test has to open the window before it calls
// them.
class MainWindowTest : public test::MainWindowFixture {
protected:
    // The base set-up goes first; the actions are then in modules before a test body can build the
    // window from it.
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        registerTestActions();
    }

    // Actions of every kind, as modules register them, over screens no module
    // builds here (so the "not available" window stands in for them); the
    // single-instance ones are registered as such.
    void registerTestActions() {
        namespace page = ribbon_page;
        // The inner lambda keeps the bare pointer, not a copy of the text. That holds because
        // string literals are passed, which outlive the builder however late it runs.
        const auto pending = [](const char* screen) {
            return [screen](AppContext&) { return new PendingScreen(QString::fromUtf8(screen), QString()); };
        };
        ActionTable& actions = modules.actions;
        actions.add(withShortcut(ribbonButton(page::kVentas, "Caja", 110, "AcUno", "Uno", "TFrmUno", {1}), "Ctrl+F1"));
        actions.add(withShortcut(ribbonButton(page::kVentas, "Caja", 120, "AcDos", "Dos", "TFrmDos", {41}), "Ctrl+F2"));
        // A SingleInstance with a text answers a second trigger with that message; the one
        // without, used for AcUnica, brings the open window to the front.
        // SingleInstanceScreensAndTheCloseRule tells the two apart.
        modules.addChildAction(ribbonButton(page::kVentas, "Caja", 130, "AcCorte", "Corte", "TFrmCorte", {6}),
                               pending("TFrmCorte"), SingleInstance{kYaAbierta});
        ActionDef nextToUno = ribbonButton(page::kVentas, "Caja", 140, "AcJuntoAUno", "Junto a Uno", "TFrmJunto", {3});
        // The named screen is opened ahead of the action's own, but just when no window of it is
        // open yet. This holds for TFrmUno as well, although its own action opens a new window
        // each time.
        nextToUno.opensFirst = QStringLiteral("TFrmUno");
        actions.add(withMode(nextToUno, OpenMode::Modal));
        modules.addChildAction(
            ribbonButton(page::kInventarios, "Movimientos", 110, "AcUnica", "Única", "TFrmUnica", {41}),
            pending("TFrmUnica"), SingleInstance{});
        ActionDef nextToUnica = ribbonButton(page::kInventarios, "Movimientos", 120, "AcJuntoAUnica", "Junto a Única",
                                             "TFrmJunto2", {42});
        nextToUnica.opensFirst = QStringLiteral("TFrmUnica");
        actions.add(withMode(nextToUnica, OpenMode::Modal));
        // An action with two modules needs both: a user with 51 alone gets neither AcEgresos nor
        // AcCuentas, while 51 and 52 together enable the first.
        actions.add(ribbonButton(page::kFinanzas, "Movimientos", 110, "AcEgresos", "Egresos", "TFrmEgresos", {51, 52}));
        actions.add(ribbonButton(page::kFinanzas, "Movimientos", 120, "AcCuentas", "Cuentas", "TFrmCuentas", {51, 54}));
        actions.add(withMode(ribbonButton(page::kReportes, "Reportes", 110, "AcReportesVentas", "Ventas", "", {24}),
                             OpenMode::DropDown));
        // Each entry has a module of its own besides the one of its drop-down. Grants 24 and 25
        // enable AcReportesVentas and AcVentasDia and leave AcVentasFamilia, which needs 26,
        // disabled.
        for (const auto& [order, name, modulo] : {std::tuple{10, "AcVentasDia", 25}, {20, "AcVentasFamilia", 26}}) {
            ActionDef entry = menuEntry("AcReportesVentas", order, name, name, "TFrmReporte", {modulo});
            entry.page = page::kReportes;
            actions.add(entry);
        }
        ActionDef empresas = menuEntry("AcConfiguraciones", 10, "AcMultiempresa", "Multiempresa", "TFrmEmpresas", {77});
        // A second condition on top of module 77: with the session in another company the grant
        // alone does not enable the entry.
        empresas.mainCompanyOnly = true;
        actions.add(withMode(empresas, OpenMode::Modal));
        // A special action runs this callback instead of opening a screen by itself. The callback
        // writes into the fixture's steps, so it may run only while the fixture is alive, and it
        // opens its window explicitly through openScreen.
        modules.addSpecialAction(menuEntry("AcHerramientas", 10, "AcPasos", "Pasos", "", {67}),
                                 [this](MainWindow& window, const ActionDef& def) {
                                     steps << def.name;
                                     window.openScreen(QStringLiteral("TFrmPasos"), def.caption);
                                 });
        ActionDef ayuda = withMode(menuEntry("", 40, "AcAyudaysoporte", "Ayuda", "TFrmAyuda", {75}),
                                   OpenMode::Modeless);
        // Makes the ribbon's help button a second way to this action; the last test clicks that
        // button and expects FrmAyuda.
        ayuda.onHelpButton = true;
        actions.add(ayuda);
        ActionDef hidden = menuEntry("", 0, "AcOculta", "Oculta", "TFrmOculta", {});
        // The action asks for no module, so this flag alone keeps it off. Its callback would leave
        // AcOculta in steps, which makes an unwanted run visible.
        hidden.disabled = true;
        modules.addSpecialAction(hidden, [this](MainWindow&, const ActionDef& def) { steps << def.name; });
    }

    // Keeps the order of the names it is given, so an expected list has to be written in that same
    // order.
    QStringList enabledAmong(const QStringList& names) const {
        QStringList result;
        for (const QString& name : names)
            if (enabled(name)) result << name;
        return result;
    }
    // Goes through the whole table, so an action left on by mistake shows up without a test having
    // to name it.
    QStringList allEnabled() const {
        QStringList names;
        for (const ActionDef& def : main->actionTable().all()) names << def.name;
        return enabledAmong(names);
    }
    QStringList pageActions(const QString& page) const {
        QStringList names;
        for (const ActionDef& def : main->actionTable().all())
            if (def.page == page) names << def.name;
        return names;
    }
    int children() const { return int(main->mdiArea()->subWindowList().size()); }

    inline static const QString kYaAbierta = QStringLiteral("Ya está abierta, gracias!");
    QStringList steps;

    // Answers the change-of-user dialog once its modal loop runs.
    void answerChangeOfUserLater(const QString& usuario, const QStringList& passwords) {
        // Has to be called before the change of user is triggered: the modal dialog holds the
        // caller until it is answered, so nothing placed after the trigger could answer it.
        TFrmCambiaUsuario* dialog = &ctx->dialogs().get<TFrmCambiaUsuario>();
        // The zero timer fires once an event loop runs, which is then the dialog's own. Capturing
        // by value copies the user and the passwords, because the references passed in may be gone
        // by that time.
        QTimer::singleShot(0, dialog, [=] {
            dialog->LstUsuario->setCurrentIndex(dialog->LstUsuario->findText(usuario));
            // One press of the button for each password, so a list such as {"", "Clave", "clave"}
            // plays two refusals and then a success within one run of the dialog.
            for (const QString& password : passwords) {
                dialog->Edit1->setText(password);
                dialog->BtnCambiar->click();
            }
        });
    }
};

TEST_P(MainWindowTest, ActionsFollowTheUsersModules) {
    openMainWindow(2);
    struct Case {
        QList<int> modules;
        QStringList among;
        QStringList expected;
    };
    // Each row gives the grants, the actions looked at and those that must be on. In the row {41,
    // 1} the page also holds AcCorte, which needs 6, and AcJuntoAUno, which needs 3; both must
    // stay off.
    const Case cases[] = {
        {{51, 52}, pageActions("Finanzas"), {"AcEgresos"}},
        {{51}, pageActions("Finanzas"), {}},
        {{51, 54}, pageActions("Finanzas"), {"AcCuentas"}},
        {{72, 74}, {"AcSeleccionar", "AcPlata", "AcObsidiana", "AcLuna"}, {"AcSeleccionar"}},
        {{24, 25}, {"AcReportesVentas", "AcVentasDia", "AcVentasFamilia"}, {"AcReportesVentas", "AcVentasDia"}},
        {{223}, pageActions("Ventas"), {}},
        {{41, 1}, pageActions("Ventas"), {"AcUno", "AcDos"}},
        {{77}, {"AcMultiempresa"}, {"AcMultiempresa"}},
    };
    for (const Case& c : cases) {
        // The new grants take the place of the earlier ones: {51} right after {51, 52} must turn
        // AcEgresos off again. The open window notices the change through AplicarPermisos.
        grant(2, c.modules);
        main->AplicarPermisos();
        EXPECT_EQ(enabledAmong(c.among), c.expected) << c.expected.join(',').toStdString();
    }
    grant(2, {});
    main->AplicarPermisos();
    // Without any grant the user can still hand the window over to someone else or leave.
    EXPECT_EQ(allEnabled(), (QStringList{"AcCambiarUsuario", "AcSalir"}));
}

TEST_P(MainWindowTest, FailureAtTheFirstActivationIsFatal) {
    ctx->session().logIn(1, ctx->session().NombreUsuario());
    // Built by hand rather than through openMainWindow, so that the permissions table can be
    // renamed between the construction and the first activation, which is where the failure has to
    // occur.
    main = std::make_unique<TFrmPrincipal>(*ctx, modules);
    ctx->cnn().exec("alter table Tbl_App_Permisos rename to Tbl_App_Permisos_Fuera");
    main->FormActivate();
    EXPECT_EQ(messages.texts, QStringList{texts::kErrorFatalInicio});
    EXPECT_FALSE(enabled("AcUno"));
    // Leaving must stay possible after the fatal message, although the actions that depend on
    // grants are off.
    EXPECT_TRUE(enabled("AcSalir"));
}

TEST_P(MainWindowTest, MultiempresaOnlyInTheMainCompany) {
    grant(2, {77, 64});
    // Switched before the window opens, so the first check of the permissions already sees the
    // other company.
    ctx->session().useCompany("Norte");
    openMainWindow(2);
    // The menu above the entry stays enabled, which shows that the company rule applies to the
    // entry and not to its whole menu.
    EXPECT_TRUE(enabled("AcConfiguraciones"));
    EXPECT_FALSE(enabled("AcMultiempresa"));
}

TEST_P(MainWindowTest, EveryActionOpensAndClosesCleanly) {
    // The administrator holds every module; the change of user takes it again
    // with a password of its own (the shipped one is refused there).
    ctx->cnn().exec("update tbl_app_usuarios set Password = 'Nueva1' where Id = 1");
    openMainWindow(1);
    // An empty path means that no picture was chosen. The wallpaper action must accept that
    // silently, as the check for no messages at the end confirms.
    main->choosePicture = [] { return QString(); };
    for (const ActionDef& def : main->actionTable().all()) {
        // Drop-downs and submenus only lead to other actions, and the exit would close the window
        // in the middle of the loop; it is triggered once, at the end.
        if (def.mode == OpenMode::DropDown || def.mode == OpenMode::SubMenu || def.mode == OpenMode::Exit) continue;
        SCOPED_TRACE(def.name.toStdString());
        if (def.disabled) {
            EXPECT_FALSE(enabled(def.name));
            continue;
        }
        ASSERT_TRUE(enabled(def.name));
        if (def.mode == OpenMode::ChangeUser) answerChangeOfUserLater("admin", {"Nueva1"});
        main->action(def.name)->trigger();
        // Appearance actions change the look of the window and the change of user has closed its
        // dialog by the time trigger returns, so both leave no child. The other modes that get
        // this far must leave at least one.
        const bool opensWindow = def.mode != OpenMode::Appearance && def.mode != OpenMode::ChangeUser;
        EXPECT_EQ(children() > 0, opensWindow);
        for (QMdiSubWindow* window : main->mdiArea()->subWindowList())
            EXPECT_TRUE(qobject_cast<PendingScreen*>(window->widget()));
        closeChildren();
        EXPECT_EQ(children(), 0);
    }
    EXPECT_EQ(steps, QStringList{"AcPasos"});  // the hidden one never runs
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    EXPECT_TRUE(main->isVisible());
    // The change of user inside the loop ended with the administrator again, so the grants are in
    // force as before.
    EXPECT_TRUE(enabled("AcUno"));
    main->action("AcSalir")->trigger();
    EXPECT_FALSE(main->isVisible());
}

TEST_P(MainWindowTest, SingleInstanceScreensAndTheCloseRule) {
    openMainWindow(1);
    main->action("AcUnica")->trigger();
    QMdiSubWindow* unica = main->windowOf("TFrmUnica");
    main->action("AcUno")->trigger();
    main->action("AcUnica")->trigger();  // the open one comes to the front
    // Three triggers but two windows: the second AcUnica adds none and makes the first one active
    // again, although AcUno was opened after it.
    EXPECT_EQ(children(), 2);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), unica);
    main->action("AcJuntoAUnica")->trigger();  // already open: only the dialog
    EXPECT_EQ(children(), 3);

    main->action("AcCorte")->trigger();
    main->action("AcCorte")->trigger();
    EXPECT_EQ(messages.texts, QStringList{kYaAbierta});
    // The second AcCorte brings the message and no window, so the three from before become four.
    EXPECT_EQ(children(), 4);

    messages.texts.clear();
    // With children open the exit is refused: the message is shown, and both the main window and
    // its four children stay as they were.
    main->action("AcSalir")->trigger();
    EXPECT_EQ(messages.texts, QStringList{texts::kCierraVentanas});
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(children(), 4);

    closeChildren();
    EXPECT_FALSE(main->windowOf("TFrmUnica"));
    EXPECT_FALSE(main->windowOf("TFrmCorte"));
    main->action("AcCorte")->trigger();  // after it closed, a new one opens
    EXPECT_EQ(children(), 1);
    closeChildren();

    main->action("AcJuntoAUnica")->trigger();  // none open: the single-instance screen first
    EXPECT_TRUE(main->windowOf("TFrmUnica"));
    EXPECT_EQ(children(), 2);
    main->action("AcJuntoAUno")->trigger();  // one "Uno" first, then the dialog
    main->action("AcJuntoAUno")->trigger();
    // The first trigger finds no TFrmUno and adds two windows; the second finds it and adds just
    // its own. With the two already open that makes 2 + 2 + 1 = 5.
    EXPECT_EQ(children(), 5);
    // findChildScreen is given the name without the leading T, while windowOf and openScreen take
    // it with the T.
    EXPECT_TRUE(main->findChildScreen("FrmUno"));
    EXPECT_TRUE(main->findChildScreen("FrmJunto"));
    main->AbreVentana();
    EXPECT_TRUE(main->findChildScreen("FrmSeguimientoCot"));
    closeChildren();

    main->close();
    EXPECT_FALSE(main->isVisible());
    // Both a refused exit and an accepted one have happened by now. One row in the table means
    // that they did not each write one.
    EXPECT_EQ(ctx->cnn().scalar("select count(*) from Tbl_Hist_CuentasXPagarXCobrar").toInt(), 1);
}

TEST_P(MainWindowTest, BuiltScreensComeFromTheCatalog) {
    int made = 0;
    modules.screens.addChild("TFrmUno", [&](AppContext&) {
        ++made;
        auto* w = new QWidget;
        w->setObjectName("FrmUno");
        return w;
    });
    openMainWindow(1);
    main->action("AcUno")->trigger();
    EXPECT_EQ(made, 1);
    QMdiSubWindow* window = main->findChildScreen("FrmUno");
    ASSERT_TRUE(window);
    EXPECT_FALSE(qobject_cast<PendingScreen*>(window->widget()));
    closeChildren();
}

TEST_P(MainWindowTest, StandInsOfThePartsNotBuilt) {
    openMainWindow(1);
    // Calls the window's services with no module behind them. Invoicing and the product picture
    // each open a window, the recharge comes back as not answered, and the finance refresh passes
    // without a message.
    main->invoicing().invoiceSale(1, 0);
    main->catalogue().showProductPicture("/no/existe.jpg");
    EXPECT_TRUE(main->findChildScreen("FrmFacturacion"));
    EXPECT_TRUE(main->findChildScreen("FrmFotografia"));
    EXPECT_FALSE(main->afterSales().AplicaRecargasServicios(1).answered);
    main->reports().refreshFinance();
    closeChildren();
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(MainWindowTest, ChangeOfUserChecksThePasswordAndAppliesTheNewGrants) {
    grant(2, {1});
    openMainWindow(1);
    EXPECT_TRUE(enabled("AcDos"));

    QMdiSubWindow* window = main->openChild("TFrmPrueba", "Prueba");
    // Gives the keyboard a known place inside a child window, to which it has to return after the
    // dialog closes.
    auto* box = new QLineEdit(window->widget());
    box->show();
    main->activateWindow();
    // A widget really has the focus only while its window is active. Without the wait, hasFocus
    // could be false below for reasons unrelated to the dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    box->setFocus();

    // The empty password asks for one, "Clave" fails on its capital letter and "clave" is
    // accepted. That accounts for the two messages, in this order.
    answerChangeOfUserLater("cajero", {"", "Clave", "clave"});
    main->action("AcCambiarUsuario")->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    EXPECT_TRUE(box->hasFocus());  // the keyboard is back where it was
    closeChildren();
    EXPECT_EQ(messages.texts, (QStringList{texts::kCapturaPassword, texts::kPasswordIncorrectoCambio}));
    EXPECT_EQ(ctx->session().ConfUsuario(), 2);
    EXPECT_EQ(ctx->session().NombreUsuario(), "Cajero Uno");
    // User 2 holds module 1 and not 41, so AcUno stays on and AcDos, enabled for the administrator
    // a moment ago, goes off.
    EXPECT_TRUE(enabled("AcUno"));
    EXPECT_FALSE(enabled("AcDos"));
    EXPECT_TRUE(enabled("AcCambiarUsuario"));
    EXPECT_FALSE(ctx->dialogs().get<TFrmCambiaUsuario>().isVisible());
}

TEST_P(MainWindowTest, ChangeOfUserDialogStaysUntilAChangeSucceeds) {
    openMainWindow(1);
    TFrmCambiaUsuario& dialog = ctx->dialogs().get<TFrmCambiaUsuario>();
    // Shown without its modal loop, so the test keeps control and can try each way out itself.
    dialog.show();
    EXPECT_EQ(dialog.LstUsuario->count(), 2);
    // Closing and rejecting, which is what Escape does, are separate ways out of a QDialog, so
    // each has to be refused.
    EXPECT_FALSE(dialog.close());
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    dialog.LstUsuario->setCurrentIndex(-1);  // no user chosen
    dialog.Edit1->setText("admin");
    dialog.BtnCambiar->click();
    // A missing choice of user gets the same message as a wrong password, and the session stays
    // with user 1.
    EXPECT_EQ(messages.texts, QStringList{texts::kPasswordIncorrectoCambio});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ctx->session().ConfUsuario(), 1);
}

TEST_P(MainWindowTest, TheShippedPasswordNeverTakesOverThroughAChangeOfUser) {
    ctx->cnn().exec("update tbl_app_usuarios set Password = 'admin' where Id = 1");
    openMainWindow(2);
    TFrmCambiaUsuario& dialog = ctx->dialogs().get<TFrmCambiaUsuario>();
    dialog.show();
    // Looks the entry up by the user id it carries as data, so the shown name does not matter.
    dialog.LstUsuario->setCurrentIndex(dialog.LstUsuario->findData(1));
    dialog.Edit1->setText("admin");
    messages.texts.clear();
    dialog.BtnCambiar->click();
    // The typed password equals the stored one, so the refusal is about that particular password.
    // It has a message of its own, different from the one for a wrong password.
    EXPECT_EQ(messages.texts, QStringList{texts::kPasswordDeFabricaCambio});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ctx->session().ConfUsuario(), 2);
}

TEST_P(MainWindowTest, ColourSchemeAndWallpaperBelongToTheUser) {
    QTemporaryDir dir;
    // The space and the apostrophe are deliberate: an apostrophe ends a quoted SQL text, so the
    // path comes back equal from the database only if it is stored with care.
    QString picture = dir.filePath("fondo d'Ana.png");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));
    // Starts the user at the value that gives the Silver scheme, so the 3 read back later can come
    // only from triggering AcLuna.
    ctx->cnn().exec("update tbl_app_usuarios set Estilo = 0 where Id = 2");
    grant(2, {72, 73, 74});

    openMainWindow(2);
    EXPECT_EQ(main->ribbon()->scheme(), RibbonScheme::Silver);
    EXPECT_EQ(main->ribbon()->currentPage(), "Apariencia");
    main->action("AcLuna")->trigger();
    EXPECT_EQ(main->ribbon()->scheme(), RibbonScheme::Luna);
    main->choosePicture = [&] { return picture; };
    main->action("AcSeleccionar")->trigger();
    EXPECT_EQ(main->mdiArea()->picture().size(), QSize(40, 30));
    EXPECT_EQ(ctx->cnn().scalar("select Estilo from tbl_app_usuarios where Id = 2").toInt(), 3);
    EXPECT_EQ(ctx->cnn().scalar("select FondoPantalla from tbl_app_usuarios where Id = 2").toString(), picture);
    // The other user's row must not have followed, which it would if the update were not limited
    // to one id.
    EXPECT_NE(ctx->cnn().scalar("select Estilo from tbl_app_usuarios where Id = 1").toInt(), 3);

    // The old window is destroyed first, so the new one has to get the scheme and the picture from
    // what was saved.
    main.reset();
    openMainWindow(2);  // the next login of the same user
    EXPECT_EQ(main->ribbon()->scheme(), RibbonScheme::Luna);
    EXPECT_EQ(main->mdiArea()->picture().size(), QSize(40, 30));
}

// The text of a ribbon button stands out from its background in every
// scheme, also while hovered or checked.
TEST_P(MainWindowTest, RibbonButtonsStayReadableHoveredOrChecked) {
    grant(2, {72, 73, 74});
    openMainWindow(2);
    QToolButton* button = nullptr;
    // A button is tied to its action by the object name of its default action. Hidden ones are
    // passed over, since the test is about what the user sees.
    for (QToolButton* b : main->ribbon()->findChildren<QToolButton*>())
        if (b->isVisible() && b->defaultAction() && b->defaultAction()->objectName() == "AcLuna") button = b;
    ASSERT_TRUE(button);
    // WCAG contrast between the most common colour and the one farthest from it.
    const auto contrast = [](const QImage& image) {
        QHash<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
        // Needs an image with at least one pixel, as begin() is dereferenced. The search for the
        // most frequent colour starts from this one.
        QRgb background = counts.begin().key();
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it.value() > counts.value(background)) background = it.key();
        const auto luminance = [](QRgb c) {
            // Turns a stored channel value into linear light: very dark values lie on a straight
            // line and the rest on a power curve.
            const auto channel = [](int v) {
                const double s = v / 255.0;
                return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
        };
        // 1 is the lowest ratio there is, that of two equal colours. Black on white gives (1 +
        // 0.05) / (0 + 0.05) = 21.
        double best = 1;
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            const double a = luminance(background), b = luminance(it.key());
            best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
        }
        return best;
    };
    struct State {
        const char* name;
        bool hovered, checked;
    };
    Ribbon* ribbon = main->ribbon();
    for (const RibbonScheme scheme : {RibbonScheme::Silver, RibbonScheme::Obsidian, RibbonScheme::Luna}) {
        ribbon->setScheme(scheme);
        for (const State& state :
             {State{"normal", false, false}, State{"hovered", true, false}, State{"checked", false, true}}) {
            SCOPED_TRACE(std::string(state.name) + " in scheme " + std::to_string(static_cast<int>(scheme)));
            // The style reads this attribute to draw the hovered look, so no pointer has to move.
            button->setAttribute(Qt::WA_UnderMouse, state.hovered);
            // Has to come before setChecked, which does nothing on a button that is not checkable.
            button->setCheckable(state.checked);
            button->setChecked(state.checked);
            // The button less its frame.
            const QRect inside = QRect(button->mapTo(ribbon, QPoint(0, 0)), button->size()).adjusted(5, 5, -5, -5);
            // Grabbed from the ribbon and not from the button, so that what the ribbon paints
            // behind a see-through button counts as its background.
            EXPECT_GE(contrast(ribbon->grab(inside).toImage()), 3.0);
        }
    }
}

// Settings rows 13 and 14 place the background picture and decide whether
// its bottom-left colour is see-through.
TEST_P(MainWindowTest, BackgroundPictureTakesItsLeftPositionAndTransparency) {
    QTemporaryDir dir;
    const QString picture = dir.filePath("logo.png");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    // One red pixel on white. It differs from the bottom-left colour, so it must stay opaque even
    // when white becomes see-through.
    image.setPixel(20, 10, qRgb(200, 0, 0));
    ASSERT_TRUE(image.save(picture));
    // An empty left position centres the picture: (1280 - 40) / 2 = 620. An empty transparency
    // counts as yes, and so does "Si", but the lower-case "si" does not, so the comparison
    // respects case.
    const struct {
        const char* left;
        const char* transparent;
        int x;
        bool seeThrough;
    } cases[] = {{"", "", 620, true}, {"120", "Si", 120, true}, {"0", "No", 0, false}, {"35", "si", 35, false}};
    for (const auto& c : cases) {
        setSetting(ctx->cnn(), 11, picture);
        setSetting(ctx->cnn(), 13, c.left);
        setSetting(ctx->cnn(), 14, c.transparent);
        // Starts from empty settings so that nothing of the previous case remains, then reads the
        // three rows again. The window is rebuilt afterwards to take them up.
        ctx->conf() = Settings{};
        CargarConf(ctx->cnn(), ctx->conf(), nullptr);
        main.reset();
        openMainWindow(1);
        const WallpaperArea* area = main->mdiArea();
        // The area's size is passed in, so the expected position does not depend on how large the
        // test window is.
        EXPECT_EQ(area->pictureRect(QSize(1280, 600)).x(), c.x) << c.left;
        // Row 29 is the last of the 30, so this is the bottom-left pixel whose colour decides what
        // becomes see-through.
        EXPECT_EQ(qAlpha(area->shownPicture().pixel(0, 29)), c.seeThrough ? 0 : 255) << c.transparent;
        EXPECT_EQ(qAlpha(area->shownPicture().pixel(20, 10)), 255);
    }
}

TEST_P(MainWindowTest, KeypadTypesIntoTheFocusedBoxWhichIsHighlighted) {
    // Created before the box gets the focus and kept until the end of the test, so it is there for
    // both changes of focus.
    FocusHighlight highlight;
    openMainWindow(1);
    QMdiSubWindow* window = main->openChild("TFrmPrueba", "Prueba");
    auto* box = new QLineEdit(window->widget());
    auto* other = new QLineEdit(window->widget());
    box->show();
    other->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    box->setFocus();
    EXPECT_EQ(box->palette().color(QPalette::Base), FocusHighlight::color());
    main->Herramientas->show();
    // Finds the key by its label and sends a press without a release, so the keypad has to type on
    // the press itself.
    const auto press = [&](const QString& label) {
        for (QAbstractButton* key : main->Herramientas->findChildren<QAbstractButton*>())
            if (key->text() == label) QTest::mousePress(key, Qt::LeftButton);
    };
    // The keys build "7.50" and the arrow takes the last character away, which leaves "7.5".
    for (const char* label : {"7", ".", "5", "0", "\u2190"}) press(QString::fromUtf8(label));
    EXPECT_EQ(box->text(), "7.5");
    // A key that took the focus would leave the next one without a box to type into.
    EXPECT_TRUE(box->hasFocus());
    other->setFocus();
    EXPECT_NE(box->palette().color(QPalette::Base), FocusHighlight::color());
    EXPECT_EQ(other->palette().color(QPalette::Base), FocusHighlight::color());
    closeChildren();
}

// A screen opens at the size it gave itself, within the area and never below
// what its contents need, and wide enough for its caption.
TEST_P(MainWindowTest, ChildWindowsTakeTheScreensOwnSizeWithinTheArea) {
    const auto screen = [](QSize size, const QString& caption) {
        return [size, caption](AppContext&) {
            auto* widget = new QWidget;
            widget->setWindowTitle(caption);
            auto* layout = new QVBoxLayout(widget);
            layout->addWidget(new QPushButton(QStringLiteral("Un botón con una leyenda bastante larga")));
            // A default QSize is invalid, so TFrmTitulada is never resized and its width is left
            // to the contents and the caption.
            if (size.isValid()) widget->resize(size);
            return widget;
        };
    };
    modules.screens.addChild("TFrmMediana", screen({700, 400}, "Mediana"));
    modules.screens.addChild("TFrmEnorme", screen({5000, 5000}, "Enorme"));
    modules.screens.addChild("TFrmEstrecha", screen({10, 10}, "Estrecha"));
    modules.screens.addChild("TFrmTitulada",
                             screen({}, "Una pantalla cuyo título es mucho más largo que su contenido"));
    openMainWindow(1);
    const QSize area = main->mdiArea()->viewport()->size();

    EXPECT_EQ(main->openScreen("TFrmMediana", {})->size(), QSize(700, 400));
    QWidget* enorme = main->openScreen("TFrmEnorme", {});
    // The parent is the sub-window around the screen, so the limit applies to the size with the
    // frame: 5000 by 5000 shrinks to exactly the area.
    EXPECT_EQ(enorme->parentWidget()->size(), area);
    QWidget* estrecha = main->openScreen("TFrmEstrecha", {});
    EXPECT_GE(estrecha->width(), estrecha->minimumSizeHint().width());
    EXPECT_GE(estrecha->height(), estrecha->minimumSizeHint().height());
    // The upper bound makes sure the window grew just to what the contents need and did not fall
    // back to some large default.
    EXPECT_LT(estrecha->width(), 2 * estrecha->minimumSizeHint().width());
    auto* titulada = qobject_cast<QMdiSubWindow*>(main->openScreen("TFrmTitulada", {})->parentWidget());
    EXPECT_GT(titulada->width(), titulada->widget()->sizeHint().width());
    // The caption alone decides here: the window is wider than its contents ask for and exactly as
    // wide as its title needs.
    EXPECT_EQ(titulada->width(), captionWidth(*titulada));
    closeChildren();
}

// However many windows are open, a new one opens whole inside the area of
// the maximised main window on the smallest desktop: moved first, and shrunk
// only down to its minimum size.
TEST_P(MainWindowTest, ChildWindowsOpenWholeInsideTheAreaWithOthersOpen) {
    const auto screen = [](QSize size, QSize minimum) {
        return [size, minimum](AppContext&) {
            auto* widget = new QWidget;
            widget->setWindowTitle(QStringLiteral("Pantalla"));
            if (minimum.isValid()) widget->setMinimumSize(minimum);
            widget->resize(size);
            return widget;
        };
    };
    const struct {
        const char* name;
        QSize size, minimum;
    } screens[] = {
        {"TFrmAncha", {1100, 420}, {}},           {"TFrmAlta", {520, 560}, {}},
        {"TFrmConfig", {971, 567}, {971, 567}},   {"TFrmMediana", {700, 400}, {}},
        {"TFrmEnorme", {2000, 1500}, {900, 500}}, {"TFrmMinimaGrande", {1600, 1000}, {1500, 900}},
    };
    for (const auto& s : screens) modules.screens.addChild(s.name, screen(s.size, s.minimum));
    openMainWindow(1);
    main->resize(morva::test::kSmallestMainWindow);
    // Delivers the pending layout events after the resize, so that the area read next already has
    // its final size.
    QCoreApplication::sendPostedEvents();
    const QRect area = main->mdiArea()->viewport()->rect();
    // Nothing is closed between the rounds, so each of the 18 calls has to find a place with the
    // earlier windows still there.
    for (int round = 0; round < 3; ++round)
        for (const auto& s : screens) {
            SCOPED_TRACE(std::string(s.name) + " in round " + std::to_string(round));
            QWidget* widget = main->openScreen(s.name, {});
            ASSERT_TRUE(widget);
            const QRect placed = widget->parentWidget()->geometry();
            // The difference between the two hints is what the frame adds; with the requested size
            // it gives the outer size wanted. If the frame added 8 by 30, a screen of 700 by 400
            // would want 708 by 430.
            const QSize wanted = widget->parentWidget()->sizeHint() - widget->sizeHint() + s.size;
            if (s.minimum.width() > area.width() && s.minimum.height() > area.height()) {
                // Larger than the area even at its minimum: at its minimum, from the top-left corner.
                EXPECT_EQ(widget->size(), s.minimum);
                EXPECT_EQ(placed.topLeft(), QPoint(0, 0));
                continue;
            }
            EXPECT_TRUE(area.contains(placed))
                << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
            // Width and height are limited separately, so a window that is only too wide keeps its
            // full height.
            EXPECT_EQ(placed.size(), wanted.boundedTo(area.size()));
            EXPECT_GE(widget->width(), s.minimum.width());
            EXPECT_GE(widget->height(), s.minimum.height());
        }
    closeChildren();
}

// Closing maximised windows one after the other by clicking on the same
// spot, the pointer standing still: each click closes one, also the second
// of two quick clicks (a double click for the system, whose first half went
// to the window that closed).
TEST_P(MainWindowTest, QuickClicksOnTheCloseButtonCloseOneWindowEach) {
    for (const char* name : {"TFrmUno", "TFrmDos", "TFrmTres", "TFrmCuatro"})
        modules.screens.addChild(name, [](AppContext&) {
            auto* widget = new QWidget;
            widget->setWindowTitle(QStringLiteral("Pantalla"));
            auto* layout = new QVBoxLayout(widget);
            layout->addWidget(new QLineEdit);
            layout->addWidget(new QPushButton(QStringLiteral("Aceptar")));
            return widget;
        });
    openMainWindow(1);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    for (const char* name : {"TFrmUno", "TFrmDos", "TFrmTres", "TFrmCuatro"}) main->openScreen(name, {});
    QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
    // When a maximised sub-window closes, the one activated next is maximised too, so its close
    // button ends up under the same spot.
    active->showMaximized();
    // Describes the title bar by hand so that the style can tell where its close button lies,
    // whatever style is in use.
    QStyleOptionTitleBar option;
    option.initFrom(active);
    option.text = active->windowTitle();
    option.titleBarFlags = active->windowFlags();
    option.titleBarState = active->windowState();
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, active->width(),
                        active->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, active));
    const QPoint button = active->mapTo(
        main->mdiArea()->viewport(),
        active->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, active).center());
    // Through the window, as the system delivers clicks.
    QWindow* window = main->windowHandle();
    const QPoint at = main->mdiArea()->viewport()->mapTo(main.get(), button);
    // Arrives from 30 pixels to the left, so the button sees the pointer come in; after this it
    // does not move again.
    QTest::mouseMove(window, at - QPoint(30, 0));
    QTest::mouseMove(window, at);
    // Sends both clicks of the pair, so two of the four windows have to close.
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    // Closed sub-windows are deleted later, through an event. Delivering it here removes them
    // before they are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(children(), 2);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(children(), 1);
    closeChildren();
}

// The title bar keeps its own gestures: a double click on the caption
// maximises the window and another one restores it where it was.
TEST_P(MainWindowTest, DoubleClicksOnTheCaptionMaximiseAndRestore) {
    for (const char* name : {"TFrmUno", "TFrmDos"})
        modules.screens.addChild(name, [](AppContext&) {
            auto* widget = new QWidget;
            widget->setWindowTitle(QStringLiteral("Pantalla"));
            widget->resize(400, 300);
            return widget;
        });
    openMainWindow(1);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    for (const char* name : {"TFrmUno", "TFrmDos"}) main->openScreen(name, {});
    QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
    // Kept before the first double click, so the restored window can be compared in both position
    // and size.
    const QRect normal = active->geometry();
    QWindow* window = main->windowHandle();
    // Worked out again at each use, because maximising moves the caption and a stored point would
    // miss it.
    const auto caption = [&] {
        const QStyleOptionTitleBar option = titleBarOption(*active);
        return active->mapTo(
            main.get(),
            active->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, active).center());
    };
    QTest::mouseMove(window, caption());
    QTest::mouseDClick(window, Qt::LeftButton, {}, caption());
    EXPECT_TRUE(active->isMaximized());
    QTest::mouseMove(window, caption());
    QTest::mouseDClick(window, Qt::LeftButton, {}, caption());
    EXPECT_FALSE(active->isMaximized());
    EXPECT_EQ(active->geometry(), normal);
    EXPECT_EQ(children(), 2);
    closeChildren();
}

// Grid columns widen to their captions when they show and when the captions
// change; hidden and zero-width columns stay so, and a user's width stays.
TEST_P(MainWindowTest, GridColumnsAreNeverNarrowerThanTheirCaption) {
    openMainWindow(1);
    QMdiSubWindow* window = main->openChild("TFrmPrueba", "Prueba");
    auto* grid = new QTableWidget(0, 4, window->widget());
    grid->setHorizontalHeaderLabels({"Código De Barras", "Id", "Oculta muy larga", "Sin ancho muy larga"});
    QHeaderView* header = grid->horizontalHeader();
    // Every column starts narrow. Column 2 is then hidden and column 3 set to zero, both with long
    // captions, so widening them by mistake would be noticed.
    for (int column = 0; column < 4; ++column) header->resizeSection(column, 30);
    header->hideSection(2);
    header->resizeSection(3, 0);
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The width a caption needs is its text in the header's font plus the style's margin on both
    // sides.
    const auto needs = [&](const QString& caption) {
        return header->fontMetrics().horizontalAdvance(caption) + margins;
    };
    grid->show();
    EXPECT_EQ(header->sectionSize(0), needs("Código De Barras"));
    // "Id" fits into 30, so the column keeps its width: columns are widened and not fitted
    // exactly.
    EXPECT_EQ(header->sectionSize(1), 30);
    EXPECT_TRUE(header->isSectionHidden(2));
    EXPECT_EQ(header->sectionSize(3), 0);

    // The new captions reach a grid that is already showing. Column 1 now has the long one and
    // must grow.
    grid->setHorizontalHeaderLabels({"Código", "Código de Proveedor", "Oculta", "Sin ancho"});
    EXPECT_EQ(header->sectionSize(1), needs("Código de Proveedor"));
    // A column added later gets its caption in a separate step and has to be widened at that
    // point.
    grid->setColumnCount(5);
    grid->setHorizontalHeaderItem(4, new QTableWidgetItem("Precio1 Sugerido"));
    EXPECT_EQ(header->sectionSize(4), needs("Precio1 Sugerido"));
    // Stands for a width the user dragged. Adding rows changes no caption, so it must not bring
    // the wider size back.
    header->resizeSection(0, 40);
    grid->setRowCount(3);
    EXPECT_EQ(header->sectionSize(0), 40);
    closeChildren();
}

TEST_P(MainWindowTest, ShortcutsTheHelpButtonAndTheChangeOfUser) {
    openMainWindow(1);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QTest::keyClick(main.get(), Qt::Key_F1, Qt::ControlModifier);
    // Sent while the first screen is already open, so the shortcut must also work with a child
    // window in front.
    QTest::keyClick(main.get(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(main->findChildScreen("FrmUno"));
    EXPECT_TRUE(main->findChildScreen("FrmDos"));
    main->ribbon()->helpButton()->click();
    EXPECT_TRUE(main->findChildScreen("FrmAyuda"));
    closeChildren();
    // The answer is queued first because F12 opens the modal dialog, and keyClick returns only
    // after it has closed.
    answerChangeOfUserLater("cajero", {"clave"});
    QTest::keyClick(main.get(), Qt::Key_F12);
    EXPECT_EQ(ctx->session().ConfUsuario(), 2);
}

// Supplies the parameter of the TEST_P cases above, which would not run without it.
MORVA_ON_BOTH_ENGINES(MainWindowTest);

}  // namespace
}  // namespace morva::core
