/*
 * Creates and deletes product offers on their screen, and checks that a saved offer reaches the
 * sales screen as a discount line. Products are entered as a code followed by a quantity, each
 * confirmed with Return through enterIn, and the offer is stored when the save button is clicked.
 * The first test then sells the same products in the same session, so both screens work on one
 * database and one clock.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "pos/core/AppContext.h"
#include "pos/sales/offers/Ofertas.h"
#include "pos/sales/tests/VentasScreenFixture.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

class OfertasScreenTest : public VentasScreenTest {
protected:
    TFrmOfertas* openOfertas() { return qobject_cast<TFrmOfertas*>(main->openScreen("TFrmOfertas", "Ofertas")); }
    static void enterIn(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST_P(OfertasScreenTest, AnOfferSavedOnTheScreenIsAppliedByTheSalesScreen) {
    openAs(cashier() << 160);
    TFrmOfertas* o = openOfertas();
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->PanelEdicion->isVisibleTo(o));
    o->BtnNueva->click();
    EXPECT_TRUE(o->PanelEdicion->isVisibleTo(o));
    // Counted from the test clock, so the outcome does not depend on the day of the run.
    o->DateTimePicker2->setDate(clock.now().date().addDays(3));
    o->TxtDescuento->setText("20");
    o->TxtPrioridad->setText("1");  // "Cantidad General" left blank: quantities per product

    // An unknown code only brings up the message; the next code goes into the same box.
    enterIn(o->Edit7, "nada");
    EXPECT_EQ(messages.texts, QStringList{"No existe el producto"});
    enterIn(o->Edit7, "7501");
    EXPECT_EQ(o->Label24->text(), "Refresco 600ml");
    enterIn(o->Edit1, "1");
    enterIn(o->Edit7, "7502");
    enterIn(o->Edit1, "2");
    ASSERT_EQ(o->GridProductos->rowCount(), 3);  // and the empty row
    EXPECT_EQ(o->GridProductos->item(1, 1)->text(), "Galletas Marías");
    o->BtnGuardar->click();
    EXPECT_FALSE(o->PanelEdicion->isVisibleTo(o));
    ASSERT_EQ(o->DBGrid1->rowCount(), 1);
    EXPECT_EQ(o->DBGrid2->rowCount(), 2);
    // The general quantity left blank is stored as 0.
    EXPECT_EQ(ctx->cnn().scalar("SELECT Cantidad FROM tbl_app_SaldosOfertas").toDouble(), 0);

    TFrmVentas* v = openVentas();
    ASSERT_TRUE(v);
    type(v, "7501");
    type(v, "7502");
    // The offer asks for one 7501 and two 7502, so with one of each there is no discount yet.
    EXPECT_EQ(v->cart().grid.lineCount(), 2);
    type(v, "7502");
    const SaleGrid& g = v->cart().grid;
    // The second 7502 gets a line of its own and completes the offer, which adds the discount as
    // the fourth line. Grid rows count from 1 here, so row 4 is the last.
    ASSERT_EQ(g.lineCount(), 4);
    EXPECT_EQ(g.cell(4, ColProducto), "Descuento -->");
    EXPECT_EQ(g.cell(4, ColCantidad), "1");
    EXPECT_EQ(g.cell(4, ColPrecio), "-$20.00");
    v->ReiniciarVentas();
    closeChildren();
}

TEST_P(OfertasScreenTest, DeletingAnOfferAsksFirst) {
    openAs(cashier() << 160);
    TFrmOfertas* o = openOfertas();
    o->BtnNueva->click();
    o->DateTimePicker2->setDate(clock.now().date().addDays(1));
    enterIn(o->Edit7, "7501");
    enterIn(o->Edit1, "1");
    o->BtnGuardar->click();
    ASSERT_EQ(o->DBGrid1->rowCount(), 1);
    // Answers are used in order: the first click is refused and leaves the offer, the second is
    // confirmed and removes it.
    messages.answers = {false, true};
    o->BtnBorrar->click();
    EXPECT_EQ(o->DBGrid1->rowCount(), 1);
    o->BtnBorrar->click();
    EXPECT_EQ(o->DBGrid1->rowCount(), 0);
    EXPECT_EQ(ctx->cnn().scalar("SELECT COUNT(*) FROM tbl_app_kardexofertas").toInt(), 0);
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(OfertasScreenTest);

}  // namespace
}  // namespace morva::sales::test
