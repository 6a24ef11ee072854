/*
 * Drives two modal dialogs of the sales module: one that edits how many extra data items a sale
 * shows and their labels, and one that lists the values stored for a note. Opening a modal dialog
 * blocks the caller, so each test first queues its steps with whenShown and only then opens the
 * dialog. The `shown` flag, checked afterwards, proves that the steps ran. storeSettings gives
 * both tests the same three labels, with the count chosen by the test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "pos/core/AppContext.h"
#include "pos/devices/testing/RecordingSink.h"
#include "pos/sales/extradata/ConfDatosExtras.h"
#include "pos/sales/extradata/MostrarDatosExtras.h"
#include "pos/sales/reprint/Reimpresion.h"
#include "pos/sales/save/SaleExtraData.h"
#include "pos/sales/tests/VentasScreenFixture.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales::test {
namespace {

class ExtraDataDialogsTest : public VentasScreenTest {
protected:
    // Runs `steps` in the modal dialog `Dialog` once it shows.
    template <class Dialog>
    static void whenShown(bool& shown, std::function<void(Dialog&)> steps) {
        // The zero timer fires once the dialog's own event loop runs, so it must be queued before
        // the call that opens it. `shown` is captured by reference and has to outlive that call,
        // while `steps` is copied.
        QTimer::singleShot(0, [&shown, steps] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            // With no dialog of the expected type in front, the steps are skipped and `shown`
            // stays false, which fails the test's last check.
            if (!dialog) return;
            shown = true;
            steps(*dialog);
            dialog->close();
        });
    }
    void storeSettings(int cantidad) {
        ctx->cnn().exec(
            "UPDATE Tbl_App_SaldosDatosExtras_Descripciones SET CantidadAMostrar = :n, Campo1 = 'Placas', "
            "Campo2 = 'Color', Campo3 = 'Chofer'",
            {{"n", cantidad}});
    }
};

TEST_P(ExtraDataDialogsTest, TheDefinitionShowsTheItemsInUseAndStoresThem) {
    storeSettings(2);
    openAs({1, 188});
    bool shown = false;
    whenShown<TFrmConfDatosExtras>(shown, [](TFrmConfDatosExtras& d) {
        EXPECT_EQ(d.SpinCantidad->value(), 2);
        EXPECT_EQ(d.campos[1]->text(), "Color");
        EXPECT_TRUE(d.campos[1]->isVisibleTo(&d));
        // The third label is filled in ("Chofer") but the count is 2, so visibility follows the
        // count and not the text.
        EXPECT_FALSE(d.campos[2]->isVisibleTo(&d));
        d.SpinCantidad->setValue(4);
        EXPECT_TRUE(d.campos[3]->isVisibleTo(&d));
        EXPECT_FALSE(d.campos[4]->isVisibleTo(&d));
        d.SpinCantidad->setValue(1);
        EXPECT_TRUE(d.campos[0]->isVisibleTo(&d));  // the first is always shown
        d.SpinCantidad->setValue(3);
        // The fourth box is hidden while the count is 3, yet its text is stored with the others,
        // as the labels read back below show.
        d.campos[3]->setText("Destino");
        d.ChkMostrarSiempre->setChecked(true);
        d.BtnAceptar->click();
        EXPECT_FALSE(d.isVisible());
    });
    main->openDialog("TFrmConfDatosExtras", "Datos Extras");
    EXPECT_TRUE(shown);
    const ExtraDataSettings stored = readExtraDataSettings(ctx->cnn());
    EXPECT_EQ(stored.CantidadAMostrar, 3);
    EXPECT_TRUE(stored.MostrarSiempre);
    EXPECT_EQ(stored.labels.mid(0, 4), (QStringList{"Placas", "Color", "Chofer", "Destino"}));
    EXPECT_EQ(ctx->cnn().scalar("SELECT count(*) FROM Tbl_App_SaldosDatosExtras_Descripciones").toInt(), 1);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

TEST_P(ExtraDataDialogsTest, TheReprintShowsTheFirstRowStoredForTheNote) {
    storeSettings(2);
    ctx->cnn().insert("tbl_app_saldos", {{"Id", 77},
                                         {"Fecha", db::sqlDateTime(clock.now())},
                                         {"Tipo", "Venta"},
                                         {"Total", 10},
                                         {"Credito", false},
                                         {"Corte", false},
                                         {"Apartado", false}});
    ctx->cnn().insert("Tbl_App_SaldosDatosExtras",
                      {{"Nota", 77}, {"Campo1", "ABC-12"}, {"Campo2", "Rojo"}, {"Campo3", "no se muestra"}});
    // A second row for the same note; none of its values may reach the grid.
    ctx->cnn().insert("Tbl_App_SaldosDatosExtras", {{"Nota", 77}, {"Campo1", "segundo"}, {"Campo2", "renglón"}});
    openAs(cashier() << 2);
    devices::test::RecordingSink sink;
    TFrmReimpresion reprint(*ctx, sink);
    reprint.show();
    ASSERT_EQ(reprint.DBGrid1->rowCount(), 1);
    bool shown = false;
    whenShown<TFrmMostrarDatosExtras>(shown, [](TFrmMostrarDatosExtras& d) {
        // One grid row per item in use: the count is 2, so the stored Campo3 value is left out.
        ASSERT_EQ(d.StringGrid1->rowCount(), 2);
        EXPECT_EQ(d.StringGrid1->item(0, 1)->text(), "Placas");
        EXPECT_EQ(d.StringGrid1->item(0, 2)->text(), "ABC-12");
        EXPECT_EQ(d.StringGrid1->item(1, 1)->text(), "Color");
        EXPECT_EQ(d.StringGrid1->item(1, 2)->text(), "Rojo");
        EXPECT_EQ(d.StringGrid1->horizontalHeaderItem(2)->text(), "Valor Capturado");
    });
    reprint.BitBtn7->click();
    EXPECT_TRUE(shown);
}

MORVA_ON_BOTH_ENGINES(ExtraDataDialogsTest);

}  // namespace
}  // namespace morva::sales::test
