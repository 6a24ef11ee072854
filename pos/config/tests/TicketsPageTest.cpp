/*
 * Checks the tickets page: how the choices on each document's tab become stored values, how its
 * controls enable one another, and which template its designer button opens. The tests set
 * ctx->conf() fields first, open the page, and reach a tab through ticketPanels(), indexed by the
 * Tab enum. Saved values are read from the local database, ctx->cnn2(), after "Aceptar". Designer
 * tests instead answer a modal editor and look for the saved template on disk.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

#include "pos/config/screen/TicketTabPanel.h"
#include "pos/config/tests/ConfigFixture.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateEditor.h"
#include "schema/Database.h"

namespace morva::config::test {
namespace {

// The values are used as indexes into ticketPanels(), so their order must stay that of the list in
// ticketTabs().
enum Tab { Venta, VentaCredito, Cotizacion, Credito, Retiro, Corte, Apartado, Remision, Traspaso, Cambios };

class TicketsPage : public ConfigFixture {
protected:
    // Gives null when the screen does not open; callers assert on it before touching a panel.
    TFrmConfiguracion* openTickets() {
        TFrmConfiguracion* screen = open();
        if (screen) showPage(screen, 6);
        return screen;
    }
    QString local(int id) {
        return ctx->cnn2().scalar("select Valor from Tbl_App_Configuracion where Id = :id", {{"id", id}}).toString();
    }
    // Opens the designer with the tab's button; the template it showed.
    QString design(TicketTabPanel* panel, bool save = false) {
        QString shown;
        // The handler is set up before the click that opens the dialog. It writes to `shown` by
        // reference, so the dialog has to be over before this method returns. If no editor opens,
        // the result stays empty and the caller's comparison fails.
        whenModal([&shown, save](QWidget* dialog) {
            auto* editor = qobject_cast<report::TemplateEditor*>(dialog);
            if (!editor) return;
            EXPECT_EQ(editor->problem(), "");
            shown = editor->objectName();
            if (save) editor->save();
            // Closes the editor in both cases; when asked to, save() has already written the
            // template.
            editor->reject();
        });
        panel->BtnModificar->click();
        return shown;
    }
};

TEST_P(TicketsPage, EachChoiceStoresItsValue) {
    struct Case {
        const char* what;
        Tab tab;
        std::function<void(TicketTabPanel*)> choose;
        int row;
        const char* stored;
    };
    // The cases pile up on one screen and are stored by a single save, so two cases may share a
    // tab only if the later one leaves the earlier one's row alone. Dual printing goes to row 102
    // and the text-only choice to row 41.
    const Case cases[] = {
        // Dual printing first: it selects the mini printer, which the next case changes.
        {"dual printing", Venta, [](TicketTabPanel* p) { p->ChkDual->setChecked(true); }, 102, "1"},
        {"cash sale text-only", Venta, [](TicketTabPanel* p) { p->RbTexto->setChecked(true); }, 41, "3"},
        {"credit sale regular", VentaCredito, [](TicketTabPanel* p) { p->RbRegular->setChecked(true); }, 65, "0"},
        {"quotation regular", Cotizacion, [](TicketTabPanel* p) { p->RbRegular->setChecked(true); }, 43, "2"},
        {"withdrawal mini", Retiro, [](TicketTabPanel* p) { p->RbMini->setChecked(true); }, 47, "1"},
        {"print with preview", Corte,
         [](TicketTabPanel* p) {
             // Print and preview together are mode "2"; print alone, as in the next case, is "1".
             p->ChkImprimir->setChecked(true);
             p->ChkPrevisualizar->setChecked(true);
         },
         62, "2"},
        {"print only", Apartado,
         [](TicketTabPanel* p) {
             p->ChkImprimir->setChecked(true);
             p->ChkPrevisualizar->setChecked(false);
         },
         64, "1"},
        {"three copies", Remision, [](TicketTabPanel* p) { p->CmbCopias->setCurrentIndex(2); }, 117, "3"},
        {"mode 2, print cleared", Credito, [](TicketTabPanel* p) { p->ChkImprimir->setChecked(false); }, 58, "0"},
    };
    // Mode 2 opens the credit payments tab with print and preview both ticked. Clearing print must
    // then store "0" although the preview tick remains.
    ctx->conf().ConfHImpCredito = 2;
    TFrmConfiguracion* s = openTickets();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->TabTickets->currentIndex(), 0);
    EXPECT_TRUE(s->ticketPanels()[Credito]->ChkPrevisualizar->isChecked());
    for (const Case& c : cases) c.choose(s->ticketPanels()[c.tab]);
    s->BtnAceptar->click();
    EXPECT_EQ(messages.texts.last(), "Datos guardados correctamente, gracias!");
    for (const Case& c : cases) EXPECT_EQ(local(c.row), c.stored) << c.what;
    EXPECT_EQ(ctx->conf().ConfCImpRemision, 3);
    EXPECT_EQ(ctx->conf().ConfImpVentaCredito, 0);
}

TEST_P(TicketsPage, PreviewAndDualFollowTheirBoxes) {
    ctx->conf().ConfHImpVenta = 2;
    ctx->conf().ConfHImpCredito = 2;
    ctx->conf().ConfImpVentaCredito = 2;
    ctx->conf().Conf2daopcioncredito = 1;
    TFrmConfiguracion* s = openTickets();
    ASSERT_TRUE(s);
    // A stored dual printing selects the mini printer, as a click would.
    EXPECT_TRUE(s->ticketPanels()[VentaCredito]->RbMini->isChecked());
    EXPECT_TRUE(s->ticketPanels()[VentaCredito]->EdtDualNombre->isEnabled());
    struct Case {
        Tab tab;
        bool previewAfter;
    };
    // Both tabs start in mode 2. After print is cleared and ticked again, the credit payments tab
    // still has its preview tick, as its previewKeptOnClear is true, while the cash sale tab has
    // lost it.
    for (const Case& c : {Case{Credito, true}, Case{Venta, false}}) {
        TicketTabPanel* p = s->ticketPanels()[c.tab];
        p->ChkImprimir->click();
        EXPECT_FALSE(p->ChkPrevisualizar->isEnabled());
        EXPECT_FALSE(p->BtnModificar->isEnabled());
        p->ChkImprimir->click();
        EXPECT_EQ(p->ChkPrevisualizar->isChecked(), c.previewAfter) << c.tab;
    }
    TicketTabPanel* venta = s->ticketPanels()[Venta];
    EXPECT_TRUE(venta->mensajes.first()->isEnabled());
    // Regular is chosen first so that the dual box has a selection to move; otherwise the check
    // for mini could pass without any effect.
    venta->RbRegular->setChecked(true);
    venta->ChkDual->click();
    EXPECT_TRUE(venta->RbMini->isChecked());
}

TEST_P(TicketsPage, AnUninstalledPrinterKeepsItsName) {
    ctx->conf().ConfNImpVenta = "Impresora de otra caja";
    TFrmConfiguracion* s = openTickets();
    ASSERT_TRUE(s);
    // A printer name missing from the list leaves the combo box without a selection, and the save
    // must still write the stored name back to row 42.
    EXPECT_EQ(s->ticketPanels()[Venta]->CmbImpresora->currentIndex(), -1);
    s->BtnAceptar->click();
    EXPECT_EQ(local(42), "Impresora de otra caja");
}

TEST_P(TicketsPage, DesignerButtonsOpenTheirTemplatesAndSaveTheCompanyCopy) {
    TFrmConfiguracion* s = openTickets();
    ASSERT_TRUE(s);
    TicketTabPanel* venta = s->ticketPanels()[Venta];
    // The designer button is disabled while print is off, so print is ticked before each click
    // that depends on it.
    venta->ChkImprimir->setChecked(true);
    venta->RbTexto->setChecked(true);
    // Text-only has no template of its own and opens the laser one.
    EXPECT_EQ(design(venta), "NotaLaser");
    venta->RbMini->setChecked(true);
    EXPECT_EQ(design(venta), "NotaMini");
    TicketTabPanel* traspaso = s->ticketPanels()[Traspaso];
    traspaso->ChkImprimir->setChecked(true);
    traspaso->RbRegular->setChecked(true);
    EXPECT_EQ(design(traspaso), "TraspasoLaser");
    TicketTabPanel* corte = s->ticketPanels()[Corte];
    corte->ChkImprimir->setChecked(true);
    corte->RbMini->setChecked(true);
    const QString companyCopy = report::TemplateLocator(ctx->session().RutaSistema(), report::shippedTemplatesFolder())
                                    .companyPath("CorteDeCajaMini");
    // The copy must be absent beforehand, or finding it later would not prove that the editor
    // wrote it.
    ASSERT_FALSE(QFile::exists(companyCopy));
    EXPECT_EQ(design(corte, true), "CorteDeCajaMini");
    EXPECT_TRUE(QFile::exists(companyCopy));
    // A template shipped nowhere opens empty and is saved as the company's.
    const QString vale = report::TemplateLocator(ctx->session().RutaSistema(), report::shippedTemplatesFolder())
                             .companyPath("ValeCambio");
    // This tab has no print settings, so its button works without ticking anything and its
    // template does not depend on a printer choice.
    EXPECT_EQ(design(s->ticketPanels()[Cambios], true), "ValeCambio");
    EXPECT_TRUE(QFile::exists(vale));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

MORVA_ON_BOTH_ENGINES(TicketsPage);

}  // namespace
}  // namespace morva::config::test
