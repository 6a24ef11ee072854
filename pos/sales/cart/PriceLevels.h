#pragma once

#include "pos/sales/cart/ProductCatalog.h"

namespace morva::sales {

// Base price of a price level (0..4 = "Precio 1" .. "Precio 5").
double levelPrice(const Producto& p, int level);

// Wholesale: each of the levels 2 to 5 whose flag is set and whose threshold is
// at most `totalQuantity` replaces the price; the last one reached wins.
// Returns `price` unchanged when none is reached.
double wholesalePrice(const Producto& p, double price, double totalQuantity);

// True when the product has any wholesale level.
bool hasWholesale(const Producto& p);

}  // namespace morva::sales
