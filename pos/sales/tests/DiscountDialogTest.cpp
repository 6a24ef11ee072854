/*
 * Drives the discount list with key presses and checks where the chosen discount ends up. Opened
 * from the sales screen, a choice changes the cart's line cells and, unless it is for the selected
 * line only, its general discount. Opened through a pick request, the same choice reaches the
 * caller as a Pick in takePick. The dialog must be open before a choice is made, and the rows it
 * lists come from the table filled during setup.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "pos/core/AppContext.h"
#include "pos/core/SearchCallers.h"
#include "pos/sales/discounts/Descuentos.h"
#include "pos/sales/tests/VentasScreenFixture.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

class CreditScreenStandIn : public QWidget, public core::PickCaller {
public:
    void takePick(const core::Pick& pick) override { picks.append(pick); }
    QList<core::Pick> picks;
};

class DiscountDialogTest : public VentasScreenTest {
protected:
    // Mayoreo goes in before Empleado, so the list order checked later cannot come from insertion
    // order.
    void SetUpWithDatabase() override {
        VentasScreenTest::SetUpWithDatabase();
        ctx->cnn().insert("tbl_app_descuentos", {{"Nombre", "Mayoreo"}, {"Descuento", 10}});
        ctx->cnn().insert("tbl_app_descuentos", {{"Nombre", "Empleado"}, {"Descuento", 25}});
    }
    TFrmDescuentos& dialog() { return ctx->dialogs().get<TFrmDescuentos>(); }
    // The box is set before Return is sent because Return is what commits the choice. A name that
    // is not listed gives a null item, which leaves the list with no current item.
    void choose(const QString& name, bool selectedOnly) {
        TFrmDescuentos& d = dialog();
        d.LstDescuentos->setCurrentItem(d.LstDescuentos->findItems(name, Qt::MatchExactly).value(0));
        d.ChkProdUni->setChecked(selectedOnly);
        QTest::keyClick(d.LstDescuentos, Qt::Key_Return);
    }
};

TEST_P(DiscountDialogTest, F11DiscountsEveryLineOrOnlyTheSelectedOne) {
    openAs(cashier() << 4);
    TFrmVentas* v = openVentas();
    ASSERT_TRUE(v);
    type(v, "7501");
    type(v, "7502");
    QTest::keyClick(v->Edit1, Qt::Key_F11);
    TFrmDescuentos& d = dialog();
    ASSERT_TRUE(d.isVisible());
    EXPECT_FALSE(d.ChkProdUni->isHidden());
    ASSERT_EQ(d.LstDescuentos->count(), 3);
    EXPECT_EQ(d.LstDescuentos->item(0)->text(), "Ninguno");
    EXPECT_EQ(d.LstDescuentos->item(1)->text(), "Empleado");
    EXPECT_EQ(d.LstDescuentos->item(2)->text(), "Mayoreo");

    choose("Mayoreo", false);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(v->cart().grid.cell(1, ColDescuento), "10");
    EXPECT_EQ(v->cart().grid.cell(2, ColDescuento), "10");
    EXPECT_EQ(v->cart().DescuentoGeneral, "10");

    v->grid->setCurrentCell(0, 1);
    v->BtnDescuentos->click();
    choose("Ninguno", true);
    EXPECT_EQ(v->cart().grid.cell(1, ColDescuento), "0");
    EXPECT_EQ(v->cart().grid.cell(2, ColDescuento), "10");
    EXPECT_EQ(v->cart().DescuentoGeneral, "10");
    EXPECT_FALSE(d.ChkProdUni->isChecked());

    v->BtnDescuentos->click();
    choose("Ninguno", false);
    EXPECT_EQ(v->cart().grid.cell(2, ColDescuento), "0");
    EXPECT_EQ(v->cart().DescuentoGeneral, "0");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    v->ReiniciarVentas();
    closeChildren();
}

TEST_P(DiscountDialogTest, TheCreditScreenGetsTheDiscountWithoutTheSelectedLineBox) {
    openAs(cashier());
    CreditScreenStandIn credit;
    main->openPick("TFrmDescuentos", "Descuentos",
                   core::PickRequest(&credit, 0, core::search_caller::kCreditDiscounts));
    EXPECT_TRUE(dialog().ChkProdUni->isHidden());
    // Passing true ticks the hidden box on purpose: the pick must still say selectedLineOnly is
    // false.
    choose("Empleado", true);
    ASSERT_EQ(credit.picks.size(), 1);
    EXPECT_EQ(credit.picks[0].kind, core::Pick::Kind::Discount);
    EXPECT_FALSE(credit.picks[0].selectedLineOnly);
    const QVariant id = ctx->cnn().scalar("SELECT Id FROM tbl_app_descuentos WHERE Nombre = 'Empleado'");
    EXPECT_EQ(credit.picks[0].ids, QStringList{id.toString()});
}

MORVA_ON_BOTH_ENGINES(DiscountDialogTest);

}  // namespace
}  // namespace morva::sales::test
