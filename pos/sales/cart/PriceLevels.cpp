/*
 * Picks a product's base price by level or by the quantity sold.
 */
#include "pos/sales/cart/PriceLevels.h"

namespace morva::sales {

double levelPrice(const Producto& p, int level) { return p.Precio.at(level); }

double wholesalePrice(const Producto& p, double price, double totalQuantity) {
    // Mayoreo[n] governs Precio[n + 1], since the first price has no threshold.
    for (int n = 0; n < 4; ++n)
        if (p.Mayoreo[n] && p.MayoreoCantidad[n] <= totalQuantity) price = p.Precio[n + 1];
    return price;
}

bool hasWholesale(const Producto& p) { return p.Mayoreo[0] || p.Mayoreo[1] || p.Mayoreo[2] || p.Mayoreo[3]; }

}  // namespace morva::sales
