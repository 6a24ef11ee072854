/*
 * Works out what a sale line costs from its quantity, base price, discount and taxes. Both
 * functions are pure: they keep no state and read only their arguments, so the same input gives
 * the same amounts.
 */
#include "pos/sales/cart/LineAmounts.h"

#include "common/Decimal.h"

namespace morva::sales {

LineAmounts lineAmounts(double quantity, double basePrice, double discountPercent, const LineTaxes& taxes,
                        double ivaRate) {
    const double e = taxes.IEPS > 0 ? taxes.IEPS / 100 : 0;
    const double h = taxes.ISH > 0 ? taxes.ISH / 100 : 0;
    const double v = taxes.taxed ? ivaRate / 100 : 0;

    LineAmounts out;
    double u = basePrice;
    // The first pass prices the line without discount, the second from the reduced unit price. For
    // 2 units at 100, 10 percent off and IVA 16: gross 232, discount 23.20, net 104.40 a unit, 90
    // without IVA, then total 208.80.
    for (int pass = 1; pass <= 2; ++pass) {
        const double s = r2(quantity * u);
        const double iu = u * e, is = s * e;
        const double hu = u * h, hs = s * h;
        const double vu = (u + iu + hu) * v, vs = (s + is + hs) * v;
        const double gross = s + vs + is + hs;
        out.basePrice = u;
        out.unitPrice = u + vu + iu + hu;
        out.total = gross;
        out.subtotal = s;
        out.iva = vs;
        out.ieps = is;
        out.ish = hs;
        if (pass == 2 || discountPercent == 0) break;

        out.discount = gross * discountPercent / 100;
        double net = quantity > 0 ? (gross - out.discount) / quantity : 0;
        if (taxes.taxed) net /= 1 + ivaRate / 100;
        // IVA was charged on top of IEPS and ISH, so it comes out first; those two are both taken
        // on the base, so their rates add up.
        u = net / (1 + e + h);
    }
    return out;
}

double grossUnitPrice(double basePrice, const LineTaxes& taxes, double ivaRate) {
    double price = basePrice;
    if (taxes.IEPS > 0) price += price * taxes.IEPS / 100;
    if (taxes.taxed) price += price * ivaRate / 100;
    return price;
}

}  // namespace morva::sales
