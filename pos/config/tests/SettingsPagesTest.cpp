/*
 * Drives the settings screen through its own widgets and checks what a save writes to
 * Tbl_App_Configuracion in two databases, ctx->cnn() for the global rows and ctx->cnn2() for the
 * local ones. Where a test needs a starting value, it sets the ctx->conf() field or the row before
 * open(), because the screen fills its controls from those fields. It then shows pages, edits and
 * clicks, and reads back rows, fields and the captured messages. The set of pages shown so far
 * decides which rows "Aceptar" may rewrite, so the order of showPage() and the click matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include "pos/config/settings/SettingsSave.h"
#include "pos/config/tests/ConfigFixture.h"
#include "schema/Database.h"
#include "tests/support/Shots.h"
#include "tests/support/TextFit.h"

namespace morva::config::test {
namespace {

using core::SettingScope;

class SettingsPages : public ConfigFixture {
protected:
    // The rows of both databases that differ from `before`.
    static QSet<int> changed(const QMap<int, QString>& before, const QMap<int, QString>& after) {
        // Only the keys of `after` are walked, so a row that disappeared is not reported. A new
        // row counts as changed unless its text is empty, since value() gives an empty string for
        // a missing key.
        QSet<int> ids;
        for (auto it = after.begin(); it != after.end(); ++it)
            if (before.value(it.key()) != it.value()) ids.insert(it.key());
        return ids;
    }
};

TEST_P(SettingsPages, AceptarWritesTheAlwaysRowsAndThePagesShown) {
    // Fields that differ from their rows show which rows a save rewrites.
    ctx->conf().ConfMensajeTicket = "Vuelva pronto, amigo";  // 17, always
    ctx->conf().ConfActPanel = "15";                         // 178, always
    ctx->conf().ConfNombreEmpresa = "Otra Empresa";          // 2, company page
    ctx->conf().PLULong = 13;                                // 75, scale labels
    ctx->conf().ConfTamLetra = 14;                           // 32 local, screens
    ctx->conf().ConfVenGraAltoBoton = 77;                    // 99 local, screens
    ctx->conf().ConfCImpVenta = 4;                           // 53 local, tickets
    // Both snapshots come after the fields were altered and before any save. The rows still hold
    // their old values, so each row rewritten from an altered field shows up as a difference.
    const QMap<int, QString> global = settingsRows(ctx->cnn());
    const QMap<int, QString> local = settingsRows(ctx->cnn2());

    TFrmConfiguracion* screen = open();
    ASSERT_TRUE(screen);
    screen->BtnAceptar->click();
    EXPECT_EQ(messages.texts.last(), "Datos guardados correctamente, gracias!");
    // A default ShownPages stands for a screen where no page was visited, so isDue() accepts just
    // the rows that go with every save.
    const ShownPages none;
    const QSet<int> globalChanged = changed(global, settingsRows(ctx->cnn()));
    const QSet<int> localChanged = changed(local, settingsRows(ctx->cnn2()));
    // These loops check one direction: a changed row must be due. A due row whose value was
    // already right is not in the set, and an empty set would pass, which is why 17 and 178 are
    // also required by number below.
    for (int id : globalChanged) EXPECT_TRUE(isDue(id, SettingScope::Global, none)) << id;
    for (int id : localChanged) EXPECT_TRUE(isDue(id, SettingScope::Local, none)) << id;
    EXPECT_TRUE(globalChanged.contains(17));
    EXPECT_TRUE(globalChanged.contains(178));
    EXPECT_EQ(ctx->cnn().scalar("select Valor from Tbl_App_Configuracion where Id = 178").toString(), "15");

    showPage(screen, 4);  // "Etiquetas EAN13" shares its flag with "Pantallas"
    // The first save leaves the screen open, so the same window saves again, now with one page
    // shown.
    screen->BtnAceptar->click();
    const QMap<int, QString> globalAfter = settingsRows(ctx->cnn());
    const QMap<int, QString> localAfter = settingsRows(ctx->cnn2());
    EXPECT_EQ(globalAfter.value(75), "13");
    EXPECT_EQ(localAfter.value(32), "14");
    EXPECT_EQ(localAfter.value(99), "77");
    // The field holds "Otra Empresa" while row 2 keeps its first value: an altered field alone
    // does not get a row written.
    EXPECT_EQ(globalAfter.value(2), global.value(2));  // company page never shown
    EXPECT_EQ(localAfter.value(53), local.value(53));  // tickets page never shown
    // The differences are measured from the first snapshots and so cover both saves. With
    // ChangeCaja set, isDue() has to accept the rows of every save as well as those of the page
    // shown.
    ShownPages caja;
    caja.ChangeCaja = true;
    for (int id : changed(global, globalAfter)) EXPECT_TRUE(isDue(id, SettingScope::Global, caja)) << id;
    for (int id : changed(local, localAfter)) EXPECT_TRUE(isDue(id, SettingScope::Local, caja)) << id;
}

TEST_P(SettingsPages, ValuesTheListsLackAreKeptAndTypedValuesReachTheFields) {
    ctx->cnn().exec("update Tbl_App_Configuracion set Valor = 'Jalisco ' where Id = 143");
    ctx->cnn().exec("update Tbl_App_Configuracion set Valor = '601' where Id = 146");
    // Rows 143 and 146 were set to the same texts as these fields. The screen reads the fields,
    // while the checks after the save read the rows.
    ctx->conf().ConfEstado = "Jalisco ";
    ctx->conf().ConfRegimen = "601";
    ctx->conf().ConfSuc_Estado = "Jalisco";
    TFrmConfiguracion* screen = open();
    ASSERT_TRUE(screen);
    // The trailing space keeps "Jalisco " from matching a list entry, so nothing is selected. The
    // branch state has no such space and finds its entry.
    EXPECT_EQ(screen->CmbEstado->currentIndex(), -1);
    EXPECT_EQ(screen->CmbSucEstado->currentText(), "Jalisco");
    // The two state lists differ in content and order, so one cannot stand in for the other.
    EXPECT_EQ(screen->CmbEstado->itemText(6), "Ciudad de México");
    EXPECT_EQ(screen->CmbSucEstado->itemText(8), "Distrito Federal");
    showPage(screen, 1);
    screen->EdtNombreEmpresa->setText("Abarrotes Lupita");
    screen->CmbSucEstado->setCurrentText("Colima");
    screen->EdtLimiteEfectivo->setText("2500.5");
    screen->BtnAceptar->click();
    // A combo box without a selection must not blank its row: the company page was shown and
    // saved, yet the text survives down to its trailing space.
    EXPECT_EQ(ctx->cnn().scalar("select Valor from Tbl_App_Configuracion where Id = 143").toString(), "Jalisco ");
    EXPECT_EQ(ctx->cnn().scalar("select Valor from Tbl_App_Configuracion where Id = 146").toString(), "601");
    EXPECT_EQ(ctx->cnn().scalar("select Valor from Tbl_App_Configuracion where Id = 205").toString(), "Colima");
    EXPECT_EQ(ctx->cnn().scalar("select Valor from Tbl_App_Configuracion where Id = 2").toString(), "Abarrotes Lupita");
    EXPECT_EQ(ctx->conf().ConfNombreEmpresa, "Abarrotes Lupita");
    EXPECT_EQ(ctx->conf().ConfSuc_Estado, "Colima");
    EXPECT_DOUBLE_EQ(ctx->conf().ConfLimiteEfectivo, 2500.5);
}

TEST_P(SettingsPages, TheTreeSetsTheFlagsOfItsPagesAndEmptyNumbersBecomeZero) {
    TFrmConfiguracion* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->node(2)->flags() & Qt::ItemIsEnabled);  // "Logotipos e Imágenes"
    const QList<QTreeWidgetItem*> sistema = screen->TreeView1->findItems("Sistema", Qt::MatchExactly);
    ASSERT_EQ(sistema.size(), 1);
    // Making the item current is enough to switch the page and set its flag; no click is needed.
    screen->TreeView1->setCurrentItem(sistema.first());
    EXPECT_EQ(screen->Paginas->currentWidget(), screen->PagEAN13);
    EXPECT_TRUE(screen->shown().ChangeCaja);
    EXPECT_FALSE(screen->shown().ChangeDatosEmpresa);
    showPage(screen, 0);  // "Generales" has no page: the page on show stays
    EXPECT_EQ(screen->Paginas->currentWidget(), screen->PagEAN13);
    screen->EdtPLUIdId->clear();
    // The empty number turns into "0" when the field loses focus. Sending the event directly
    // triggers this without relying on which window the desktop has made active.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(screen->EdtPLUIdId, &out);
    EXPECT_EQ(screen->EdtPLUIdId->text(), "0");
}

TEST_P(SettingsPages, TheMaximisedBarRestoresAndCloses) {
    main->resize(morva::test::kSmallestMainWindow);
    TFrmConfiguracion* screen = open();
    ASSERT_TRUE(screen);
    // The screen sits directly inside its MDI subwindow, and that subwindow is what gets
    // maximised, restored and closed.
    auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_FALSE(screen->PnlMaximizado->isVisible());
    // The bar follows the window's state itself, not only when the window shows again.
    emit sub->windowStateChanged(Qt::WindowNoState, Qt::WindowMaximized | Qt::WindowActive);
    EXPECT_TRUE(screen->PnlMaximizado->isVisible());
    emit sub->windowStateChanged(Qt::WindowMaximized, Qt::WindowNoState);
    EXPECT_FALSE(screen->PnlMaximizado->isVisible());
    sub->showMaximized();
    EXPECT_TRUE(screen->PnlMaximizado->isVisible());
    morva::test::keepShot(*main, QStringLiteral("configuracion-maximizada"));
    screen->BtnRestaurar->click();
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_FALSE(screen->PnlMaximizado->isVisible());
    sub->showMaximized();
    screen->BtnCerrarMax->click();
    // Deletions asked for with deleteLater() wait for an event loop, which this test does not
    // enter by itself. Running them here lets windowOf() be checked at once; `screen` and `sub`
    // must not be used afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(main->windowOf("TFrmConfiguracion"));
    EXPECT_TRUE(open());  // a new opening
}

TEST_P(SettingsPages, ANumberTooLargeStopsTheSaveWithoutSuccess) {
    TFrmConfiguracion* screen = open();
    ASSERT_TRUE(screen);
    showPage(screen, 3);
    const QString before = ctx->cnn2().scalar("select Valor from Tbl_App_Configuracion where Id = 32").toString();
    const int field = ctx->conf().ConfTamLetra;
    // Eleven digits exceed 2147483647, the largest 32-bit integer, so the conversion fails.
    // Neither the row nor the field may take a partial or wrapped value.
    screen->EdtTamLetra->setText("99999999999");
    screen->BtnAceptar->click();
    EXPECT_EQ(messages.texts.last(), "'99999999999' no es un número entero válido.");
    EXPECT_EQ(ctx->cnn2().scalar("select Valor from Tbl_App_Configuracion where Id = 32").toString(), before);
    EXPECT_EQ(ctx->conf().ConfTamLetra, field);
}

TEST_P(SettingsPages, ClearingManualNumberingRestartsItsCounter) {
    struct Case {
        const char* box;
        int id;
        const char* table;
        qint64 largest;  // 0: an empty table
        const char* counter;
        qint64 expected;
    };
    // The expected counter is the largest id in use plus one: products reach 150 and give 151,
    // while an empty client table gives 1.
    const Case cases[] = {
        {"ChkIdManual", 136, "tbl_app_productos", 150, "Productos", 151},
        {"ChkIdClientesManual", 179, "tbl_app_clientes", 0, "Clientes", 1},
    };
    ctx->conf().ConfIdManual = 1;
    ctx->conf().ConfIdClientesManual = "1";
    ctx->cnn().insert("tbl_app_productos", {{"Id", 150}, {"Nombre", "Producto 150"}});
    // Starting at 7 and 9, values that are not expected later, makes a click that leaves the
    // counter alone fail the test.
    ctx->cnn().exec("update tbl_app_consecutivos set Productos = 7, Clientes = 9");
    TFrmConfiguracion* screen = open();
    ASSERT_TRUE(screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = screen->findChild<QCheckBox*>(c.box);
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isChecked());
        // These boxes write at once: the row and the counter are read right after the click,
        // without "Aceptar".
        box->click();
        EXPECT_EQ(
            ctx->cnn().scalar("select Valor from Tbl_App_Configuracion where Id = :id", {{"id", c.id}}).toString(),
            "0");
        EXPECT_EQ(ctx->cnn().scalar(QString("select %1 from tbl_app_consecutivos").arg(c.counter)).toLongLong(),
                  c.expected);
        box->click();  // ticking again restarts nothing
        EXPECT_EQ(
            ctx->cnn().scalar("select Valor from Tbl_App_Configuracion where Id = :id", {{"id", c.id}}).toString(),
            "1");
        EXPECT_EQ(ctx->cnn().scalar(QString("select %1 from tbl_app_consecutivos").arg(c.counter)).toLongLong(),
                  c.expected);
    }
    EXPECT_EQ(ctx->conf().ConfIdManual, 1);
    EXPECT_EQ(ctx->conf().ConfIdClientesManual, "1");
    auto* teclado = screen->findChild<QCheckBox*>("ChkTeclado");  // a per-machine switch
    teclado->click();
    // The starting state of the box is not fixed here, so the expected value is taken from the box
    // after the click.
    EXPECT_EQ(ctx->cnn2().scalar("select Valor from Tbl_App_Configuracion where Id = 120").toString(),
              teclado->isChecked() ? "1" : "0");
    EXPECT_EQ(ctx->conf().ConfTeclado, teclado->isChecked() ? 1 : 0);
}

MORVA_ON_BOTH_ENGINES(SettingsPages);

}  // namespace
}  // namespace morva::config::test
