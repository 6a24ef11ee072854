// Removing a line and one more / one less of a line.
#include "common/Decimal.h"
#include "pos/sales/cart/PriceLevels.h"
#include "pos/sales/cart/SaleCart.h"

namespace morva::sales {
namespace {

// The wholesale price of a product for the quantity the sale holds, starting
// from the first price level.
double repricedFor(const Producto& p, double quantity) { return wholesalePrice(p, p.Precio[0], quantity); }

}  // namespace

// Does nothing for a row that is no line or has an empty quantity.
void SaleCart::BorrarProducto(int row) {
    if (!grid.isLine(row) || grid.cell(row, ColCantidad).isEmpty()) return;
    // Product and offer mark are read before the row goes, because its cells cannot be read
    // afterwards.
    const std::optional<Producto> p = catalog_.lineProduct(grid.cell(row, ColId));
    const QString mark = grid.cell(row, ColOferta);
    grid.remove(row);

    // The offer the line belonged to no longer holds: its lines are freed and
    // its discount lines go.
    if (!mark.isEmpty()) {
        // Runs from the last row up, so that removing one does not shift the rows still to be
        // visited.
        for (int r = grid.lineCount(); r >= 1; --r) {
            if (grid.cell(r, ColOferta) != mark) continue;
            if (grid.isDiscountLine(r)) grid.remove(r);
            else grid.setCell(r, ColOferta, QString());
        }
    }
    // A customer's fixed price level switches this re-pricing off. The quantity is counted after
    // the removal, so a product can fall back to its first price: with a threshold of 10, taking a
    // line of 5 out of 12 leaves 7 and Precio[0] applies again.
    if (p && customerPriceLevel <= 0 && hasWholesale(*p))
        setBasePrice(p->Id, convert(*p, repricedFor(*p, quantityOfProduct(p->Id))));
    ActualizaSuma();
}

CartResult SaleCart::addOne(int row) {
    CartResult result;
    result.focus = Focus::Line;
    result.selectRow = row;
    if (!grid.isLine(row) || grid.isTopUpLine(row) || grid.isDiscountLine(row)) return result;
    const std::optional<Producto> p = catalog_.lineProduct(grid.cell(row, ColId));
    const double quantity = grid.cell(row, ColCantidad).toDouble() + 1;
    // Checked before any cell is written, so a refusal leaves the line as it was.
    if (!withinLimit(quantity, 1, grid.cell(row, ColPrecioBase).toDouble(), grid.cell(row, ColDescuento).toDouble(),
                     p ? p->taxes() : catalog_.lineTaxes(grid.cell(row, ColId)))) {
        CartResult refused = refuse(kBadQuantity, Focus::Line);
        refused.selectRow = row;
        return refused;
    }
    if (p) {
        // The cell still holds the old quantity here, so the new unit is added by hand: 4 in the
        // cart are checked and priced as 5.
        const double total = 1 + quantityOfProduct(p->Id);
        if (!stockAllows(*p, total, result)) return result;
        if (hasWholesale(*p)) setBasePrice(p->Id, convert(*p, repricedFor(*p, total)));
    }
    grid.setCell(row, ColCantidad, QString::fromStdString(plainText(quantity)));
    ActualizaSuma();
    return result;
}

void SaleCart::removeOne(int row) {
    if (!grid.isLine(row) || grid.isTopUpLine(row) || grid.isDiscountLine(row)) return;
    const double quantity = grid.cell(row, ColCantidad).toDouble();
    // A quantity of 1 or less stays as it is; a line is taken out through BorrarProducto().
    if (quantity <= 1) return;
    // Written before the re-pricing, unlike in addOne(), so that quantityOfProduct() already
    // counts the lower quantity.
    grid.setCell(row, ColCantidad, QString::fromStdString(plainText(quantity - 1)));
    const std::optional<Producto> p = catalog_.lineProduct(grid.cell(row, ColId));
    if (p && hasWholesale(*p)) setBasePrice(p->Id, convert(*p, repricedFor(*p, quantityOfProduct(p->Id))));
    ActualizaSuma();
}

}  // namespace morva::sales
