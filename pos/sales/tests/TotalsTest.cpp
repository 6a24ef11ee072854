/*
 * Checks the totals of the cart: a test appends lines to the grid, ActualizaSuma() fills in their
 * prices and totals, and labels() gives the texts for the screen. After a change of rate or lines,
 * ActualizaSuma() has to run again before anything is read.
 */
#include "pos/sales/tests/CartFixture.h"

namespace morva::sales::test {
namespace {

using TotalsTest = CartTest;

// Sets only what the sum starts from. Price, total and discount stay empty for ActualizaSuma() to
// fill.
SaleRow lineOf(const char* quantity, const char* basePrice, const char* id, const char* movement = "") {
    SaleRow row;
    row[ColCantidad] = quantity;
    row[ColPrecioBase] = basePrice;
    row[ColId] = id;
    row[ColMovimiento] = movement;
    return row;
}

TEST_P(TotalsTest, EmptySaleShowsZeros) {
    cart().ActualizaSuma();
    const CartLabels l = cart().labels();
    EXPECT_EQ(l.total, "$0.00");
    EXPECT_EQ(l.iva, "$0.00");
    EXPECT_EQ(l.ieps, "$0.00");
    EXPECT_FALSE(l.discountVisible);
    EXPECT_TRUE(l.discount.isEmpty());
    EXPECT_EQ(l.articles, "0");
}

TEST_P(TotalsTest, SpecialLinesAndTheTaxRate) {
    settings.ConfTipoCambio = 20;
    SaleGrid& g = cart().grid;
    g.append(lineOf("1", "100", "00"));        // generic with IVA
    g.append(lineOf("1", "100", "0"));         // generic without IVA
    g.append(lineOf("1", "50", "-1", "901"));  // top-up: IVA without a product row
    cart().ActualizaSuma();
    // Appended lines count from 1. At 16% they give 116 + 100 + 58 = 274, and 274 / 20 = 13.70
    // dollars.
    EXPECT_EQ(g.cell(1, ColPrecio), "$116.00");
    EXPECT_EQ(g.cell(2, ColPrecio), "$100.00");
    EXPECT_EQ(g.cell(3, ColTotal), "$58.00");
    EXPECT_EQ(g.cell(1, ColDescuento), "0");  // an empty discount cell reads as none
    EXPECT_EQ(cart().labels().total, "$274.00");
    EXPECT_EQ(cart().labels().dollars, "$13.70 Dólares");

    // Another rate re-taxes every taxed line at once.
    cart().IVAConf = 8;
    // Taxes start from the base price, not from the last taxed one: 108 + 100 + 54 = 262.
    cart().ActualizaSuma();
    EXPECT_EQ(g.cell(1, ColPrecio), "$108.00");
    EXPECT_EQ(cart().labels().total, "$262.00");
}

TEST_P(TotalsTest, FourDecimalsWhenTheSettingSaysSo) {
    settings.DecimalesMoneda = 4;
    cart().grid.append(lineOf("3", "3.3333", "0"));
    cart().ActualizaSuma();
    EXPECT_EQ(cart().grid.cell(1, ColPrecio), "$3.3333");
    // 3 x 3.3333 is 9.9999, which the total shows as 10.0000, while the unit price keeps its four
    // decimals.
    EXPECT_EQ(cart().labels().total, "$10.0000");
}

MORVA_ON_BOTH_ENGINES(TotalsTest);

}  // namespace
}  // namespace morva::sales::test
