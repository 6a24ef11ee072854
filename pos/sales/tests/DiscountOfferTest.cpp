/*
 * Checks discounts, offers and typed prices on the cart itself, without a screen. Codes are
 * entered as a cashier would type them, and the results are read back from the grid as formatted
 * text. Manual discounts are applied by a direct call, while stored offers are looked for as
 * products are entered and appear as an extra negative line. Offers live in the database and
 * outlast clearSale, so a test that needs a fresh set must delete the old ones.
 */
#include "pos/sales/cart/OfferStore.h"

#include <utility>

#include "pos/sales/tests/CartFixture.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

class DiscountOfferTest : public CartTest {
protected:
    // The four products differ in tax, which explains the amounts below: 7501 costs 100 x 1.16 =
    // 116, 7502 costs 10 x 1.08 x 1.16 = 12.528, A costs 30 x 1.16 = 34.80, and B is not taxable
    // and stays at 40.
    void SetUpWithDatabase() override {
        CartTest::SetUpWithDatabase();
        addProduct({7501, "7501", 100});
        addProduct({7502, "7502", 10, {{"IEPS", 8}}});
        addProduct({10, "A", 30});
        addProduct({11, "B", 40, {{"Grabable", false}}});
    }

    // The highest Id is the row just inserted, so repeating the name "D" does no harm.
    int discountId(double percent) {
        db().insert("tbl_app_descuentos", {{"Nombre", "D"}, {"Descuento", percent}});
        return db().scalar("SELECT MAX(Id) FROM tbl_app_descuentos").toInt();
    }

    // `descuento` is an amount of money, not a percentage. With `general` at 0 the quantity of
    // each product counts; otherwise the units are added together and compared with `general`.
    qint64 offer(QDate from, QDate to, double descuento, double general, int prioridad, QList<OfferProduct> products) {
        return OfferStore(db()).save({from, to, descuento, general, prioridad, std::move(products)});
    }

    QDate today() const { return clock.now().date(); }

    // Grid rows start at 1. The casts are there because cart() cannot be called on a const
    // fixture.
    int discountLines() const {
        int n = 0;
        for (int row = 1; row <= const_cast<DiscountOfferTest*>(this)->cart().grid.lineCount(); ++row)
            n += const_cast<DiscountOfferTest*>(this)->cart().grid.isDiscountLine(row);
        return n;
    }
};

TEST_P(DiscountOfferTest, LineDiscountComesOffTheGrossTotal) {
    enter("2*7501");
    enter("3*7502");
    cart().Descuento(discountId(10), 2);
    const SaleGrid& g = cart().grid;
    // One unit is 12.528 x 0.9 = 11.2752. The line is 3 x 11.2752 = 33.8256 and the discount is
    // 3.7584, each rounded only for its own cell; 3 x 11.28 would give 33.84 instead.
    EXPECT_EQ(g.cell(2, ColPrecio), "$11.28");
    EXPECT_EQ(g.cell(2, ColTotal), "$33.83");
    EXPECT_EQ(g.cell(2, ColPrecioBase), "10");  // the base price is kept
    EXPECT_EQ(g.cell(1, ColDescuento), "0");
    const CartLabels l = cart().labels();
    EXPECT_TRUE(l.discountVisible);
    EXPECT_EQ(l.discount, "-$3.76");
    // The sale total adds line totals already rounded to cents: 33.83, not 33.8256.
    EXPECT_NEAR(cart().Total, 232 + 33.83, 1e-9);
    EXPECT_EQ(cart().DescuentoGeneral, "0");

    // "Ninguno" for the selected line only keeps the general discount.
    cart().Descuento(discountId(5));
    EXPECT_EQ(cart().DescuentoGeneral, "5");
    cart().Descuento(SaleCart::kNoDiscount, 1);
    EXPECT_EQ(g.cell(1, ColDescuento), "0");
    EXPECT_EQ(g.cell(2, ColDescuento), "5");
    EXPECT_EQ(cart().DescuentoGeneral, "5");
    // A line entered later takes over the general discount still in force.
    enter("7501");
    EXPECT_EQ(g.cell(3, ColDescuento), "5");

    // A top-up line never takes a discount.
    g.lineCount();
    cart().grid.append({"", "1", "Recarga", "", "", "0", "0", "100", "-1", "", "0", "77"});
    cart().Descuento(discountId(20));
    EXPECT_EQ(g.cell(4, ColDescuento), "0");
    // 100 x 1.16 with nothing taken off, although 20% was just applied to the whole sale.
    EXPECT_EQ(g.cell(4, ColPrecio), "$116.00");

    cart().Descuento(SaleCart::kNoDiscount);
    EXPECT_EQ(cart().DescuentoGeneral, "0");
    EXPECT_FALSE(cart().labels().discountVisible);
}

TEST_P(DiscountOfferTest, OfferByProductQuantitiesWritesOneDiscountLine) {
    offer(today(), today().addDays(3), 20, 0, 1, {{10, 1}, {11, 2}});
    enter("A");
    enter("B");
    EXPECT_EQ(discountLines(), 0);
    EXPECT_TRUE(cart().grid.cell(1, ColOferta).isEmpty());  // marks of an unmet offer go
    const CartResult r = enter("B");
    ASSERT_EQ(cart().grid.lineCount(), 4);
    EXPECT_EQ(r.selectRow, 4);
    const SaleGrid& g = cart().grid;
    EXPECT_EQ(g.cell(4, ColProducto), "Descuento -->");
    EXPECT_EQ(g.cell(4, ColCantidad), "1");
    EXPECT_EQ(g.cell(4, ColPrecioBase), "-20");
    EXPECT_EQ(g.cell(4, ColPrecio), "-$20.00");
    EXPECT_EQ(g.cell(4, ColId), "0");
    // The shared mark ties the discount line to the products that earned it; removing one of them
    // later relies on it.
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(g.cell(row, ColOferta), "0") << row;
    EXPECT_NEAR(cart().Total, 34.80 + 40 + 40 - 20, 1e-9);

    // Marked lines are not counted again.
    enter("B");
    EXPECT_EQ(discountLines(), 1);

    // Removing a line of the offer removes its discount line and frees the rest.
    cart().BorrarProducto(1);
    EXPECT_EQ(discountLines(), 0);
    EXPECT_EQ(g.lineCount(), 3);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_TRUE(g.cell(row, ColOferta).isEmpty()) << row;
        EXPECT_EQ(g.cell(row, ColNumero), QString::number(row));
    }
}

TEST_P(DiscountOfferTest, TimesComeFromTheLastProductOfTheOffer) {
    offer(today(), today(), 20, 0, 1, {{10, 1}, {11, 2}});
    enter("2*A");
    enter("4*B");
    ASSERT_EQ(discountLines(), 1);
    // 2 A at 1 each and 4 B at 2 each both make the offer twice, giving one line of 2 x -20
    // instead of two lines.
    EXPECT_EQ(cart().grid.cell(3, ColCantidad), "2");
    EXPECT_EQ(cart().grid.cell(3, ColTotal), "-$40.00");
}

TEST_P(DiscountOfferTest, GeneralQuantityMustBeMetExactly) {
    offer(today(), today(), 11.6, 3, 1, {{10, 1}, {11, 1}});
    enter("A");
    enter("A");
    // The running count goes 1, 2, 4 and so never stands at 3.
    enter("2*B");  // 4: no offer
    EXPECT_EQ(discountLines(), 0);
    cart().clearSale();
    enter("A");
    enter("2*B");  // exactly 3
    ASSERT_EQ(discountLines(), 1);
    // The first product is taxable: the discount line carries IVA.
    EXPECT_EQ(cart().grid.cell(3, ColId), "00");
    // The amount of 11.6 includes IVA, so the base is 11.6 / 1.16 = 10.
    EXPECT_EQ(cart().grid.cell(3, ColPrecioBase), "-10");
    EXPECT_EQ(cart().grid.cell(3, ColTotal), "-$11.60");
}

TEST_P(DiscountOfferTest, PriorityAndActiveDays) {
    // Priority 1 unmet by quantities: priority 2 is not tried.
    offer(today(), today(), 5, 0, 1, {{10, 3}});
    offer(today(), today(), 7, 0, 2, {{10, 1}});
    enter("A");
    EXPECT_EQ(discountLines(), 0);

    // Offers that ended yesterday or start tomorrow do nothing; one whose last
    // day is today still holds at the end of the day.
    cart().clearSale();
    // An unmet offer can block those after it, so the earlier two are removed, product rows and
    // header alike.
    db().exec("DELETE FROM tbl_app_kardexofertas");
    db().exec("DELETE FROM tbl_app_SaldosOfertas");
    offer(today().addDays(-5), today().addDays(-1), 1, 0, 1, {{11, 1}});
    offer(today().addDays(1), today().addDays(5), 2, 0, 2, {{11, 1}});
    enter("B");
    EXPECT_EQ(discountLines(), 0);
    offer(today().addDays(-5), today(), 3, 0, 3, {{11, 1}});
    // The last day is stored as midnight at its start, so comparing it directly with 23:59:30
    // would end the offer a day early. Priority 3 also wins here although 1 and 2 exist, because
    // those are outside their dates.
    clock.set(QDateTime(today(), QTime(23, 59, 30)));
    enter("B");
    ASSERT_EQ(discountLines(), 1);
    EXPECT_EQ(cart().grid.cell(3, ColPrecioBase), "-3");
}

TEST_P(DiscountOfferTest, OffersAreStoredWithIsoDatesAndDeletedWhole) {
    // Both day and month are below 13, so swapping them would still make a valid date and only the
    // text check would reveal it.
    const qint64 id = offer(QDate(2026, 3, 5), QDate(2026, 3, 9), 20, 0, 4, {{10, 1}, {11, 2}});
    // The separator between date and time may come back as T or as a space; it is made uniform
    // before comparing.
    const QString stored = db().scalar("SELECT FechaFinal FROM tbl_app_SaldosOfertas WHERE Id = :id", {{"id", id}})
                               .toString()
                               .replace(QLatin1Char('T'), QLatin1Char(' '));
    EXPECT_TRUE(stored.startsWith("2026-03-09 00:00:00")) << stored.toStdString();
    const qint64 other = offer(today(), today(), 1, 0, 1, {{10, 1}});

    OfferStore(db()).remove(id);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbl_app_kardexofertas WHERE Saldo = :id", {{"id", id}}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbl_app_SaldosOfertas").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbl_app_kardexofertas WHERE Saldo = :id", {{"id", other}}).toInt(), 1);
}

TEST_P(DiscountOfferTest, SpecialPriceEditor) {
    enter("7502");
    permissions.held.remove(5);
    EXPECT_FALSE(cart().openPriceEditor(1));
    permissions.held.insert(5);
    EXPECT_EQ(cart().openPriceEditor(1), QStringLiteral("12.53"));

    // Typed with taxes: IVA and IEPS are backed out of it.
    cart().priceEdited(1, "125.28");
    // 125.28 / (1.08 x 1.16) = 100.
    EXPECT_EQ(cart().grid.cell(1, ColPrecioBase), "100");
    EXPECT_EQ(cart().grid.cell(1, ColPrecio), "$125.28");
    cart().priceEdited(1, "abc");  // ignored
    EXPECT_EQ(cart().grid.cell(1, ColPrecioBase), "100");

    // With this setting the typed amount is already the base price. Backing the taxes out of it
    // would give about 79.82.
    settings.ConfPrecioEspecialSIVA = "1";
    cart().priceEdited(1, "100");
    EXPECT_EQ(cart().grid.cell(1, ColPrecioBase), "100");

    // A manual-price product opens the editor once, without module 5.
    addProduct({20, "20", 0, {{"PrecioManual", true}}});
    permissions.held.remove(5);
    const CartResult r = enter("20");
    EXPECT_EQ(r.focus, Focus::PriceEditor);
    EXPECT_TRUE(cart().openPriceEditor(r.selectRow));
    // The permission-free opening is used up by the first call, so the second one returns nothing.
    EXPECT_FALSE(cart().openPriceEditor(r.selectRow));
}

MORVA_ON_BOTH_ENGINES(DiscountOfferTest);

}  // namespace
}  // namespace morva::sales::test
