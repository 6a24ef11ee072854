#pragma once

#include "pos/sales/ProductCatalog.h"

namespace morva::sales {

// Base price of a price level (0..4 = "Precio 1" .. "Precio 5").
double levelPrice(const Producto& p, int level);

// Wholesale: each of the levels 2 to 5 whose flag is set and whose threshold is
// at most `totalQuantity` replaces the price; the last one reached wins.
// Returns `price` unchanged when none is reached.
double wholesalePrice(const Producto& p, double price, double totalQuantity);

// True when the product has any wholesale level.
bool hasWholesale(const Producto& p);

// The permission module that grants price level `level` (0..4): from the
// product's own stock when `warehousePosition` is 0, else from the warehouse at
// that position (1..20) of the warehouses ordered by name. 0 when no module
// governs it (a warehouse beyond the 20th).
int priceLevelModule(int level, int warehousePosition);

}  // namespace morva::sales
