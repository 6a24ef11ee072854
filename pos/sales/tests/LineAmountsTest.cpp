/*
 * Checks the amounts of a sale line: unit price, total, discount and tax parts, from a net price,
 * a discount percentage and the tax rates. A table of cases compares the printed money, and two
 * further tests look at the unrounded parts and at the gross unit price alone.
 */
#include <gtest/gtest.h>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "pos/sales/cart/LineAmounts.h"

namespace morva::sales {
namespace {

struct LineCase {
    const char* what;
    double quantity, basePrice, discount;
    LineTaxes taxes;
    const char* unit;
    const char* total;
    double discountAmount;
};

TEST(LineAmountsTest, PricesWithTaxesAndDiscount) {
    // Third case traced: 3 x 10 less 10% is 27.00, IEPS 8% adds 2.16, and IVA 16% on 29.16 adds
    // 4.6656, giving 33.8256. Without the discount it is 37.584, so the discount with taxes is
    // 3.7584.
    const LineCase cases[] = {
        {"IVA", 2, 100, 0, {0, 0, true}, "$116.00", "$232.00", 0},
        {"IEPS under IVA", 3, 10, 0, {8, 0, true}, "$12.53", "$37.58", 0},
        {"discount backed out of the gross", 3, 10, 10, {8, 0, true}, "$11.28", "$33.83", 3.7584},
        {"without IVA", 1, 100, 0, {0, 0, false}, "$100.00", "$100.00", 0},
        {"ISH", 1, 100, 0, {0, 3, true}, "$119.48", "$119.48", 0},
        {"whole discount", 2, 50, 100, {0, 0, true}, "$0.00", "$0.00", 116},
        {"no quantity, no division", 0, 50, 10, {0, 0, true}, "$0.00", "$0.00", 0},
        {"negative price returns goods", 1, -20, 0, {0, 0, false}, "-$20.00", "-$20.00", 0},
    };
    for (const LineCase& c : cases) {
        const LineAmounts a = lineAmounts(c.quantity, c.basePrice, c.discount, c.taxes, 16);
        EXPECT_EQ(mx::money(a.unitPrice), c.unit) << c.what;
        EXPECT_EQ(mx::money(a.total), c.total) << c.what;
        EXPECT_NEAR(a.discount, c.discountAmount, 1e-9) << c.what;
    }
}

TEST(LineAmountsTest, DiscountedLineKeepsItsTaxParts) {
    const LineAmounts a = lineAmounts(3, 10, 10, {8, 0, true}, 16);
    EXPECT_DOUBLE_EQ(a.subtotal, 27.00);
    EXPECT_NEAR(a.ieps, 2.16, 1e-9);
    EXPECT_NEAR(a.iva, 4.6656, 1e-9);
    // Each part is rounded by itself, 27.00 + 4.67 + 2.16, and must still add up to the printed
    // total.
    EXPECT_EQ(r2(a.subtotal) + r2(a.iva) + r2(a.ieps), 33.83);
}

TEST(LineAmountsTest, GrossUnitPriceAddsIepsThenIva) {
    // 10 x 1.08 x 1.16 = 12.528: the second rate, 5, does not enter this price.
    EXPECT_NEAR(grossUnitPrice(10, {8, 5, true}, 16), 12.528, 1e-9);
    EXPECT_DOUBLE_EQ(grossUnitPrice(20, {0, 0, false}, 16), 20);
}

}  // namespace
}  // namespace morva::sales
