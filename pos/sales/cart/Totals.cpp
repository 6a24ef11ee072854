// Totals and taxes of the sale, and the texts of its labels.
#include "common/Decimal.h"
#include "pos/sales/cart/SaleCart.h"

namespace morva::sales {

// catalog_ is built from ctx_.db, so ctx_ must be declared before it in the class; members are
// initialised in declaration order, not in the order written here.
SaleCart::SaleCart(CartContext context) : IVAConf(context.settings.ConfIVA), ctx_(context), catalog_(ctx_.db) {}

QString SaleCart::money(double amount) const { return ctx_.settings.moneyText(amount); }

void SaleCart::addToSums(const LineAmounts& a) {
    PartidasSubTotal += a.subtotal;
    PartidasIVA += a.iva;
    PartidasIEPS += a.ieps;
    PartidasISH += a.ish;
    DescuentoCant += a.discount;
    // Line subtotals are already rounded; the taxes are rounded once, on the sale.
    Total = PartidasSubTotal + r2(PartidasIVA) + r2(PartidasIEPS) + r2(PartidasISH);
}

// Rebuilds the sums from zero, so repeated calls do not pile up. Quantity, base price, discount
// and product id are the inputs; the price and total cells are overwritten from them, so a change
// made only to those two cells is lost here.
void SaleCart::ActualizaSuma() {
    PartidasSubTotal = PartidasIVA = PartidasIEPS = PartidasISH = DescuentoCant = Total = 0;
    for (int row = 1; row <= grid.lineCount(); ++row) {
        if (grid.cell(row, ColDescuento).isEmpty()) grid.setCell(row, ColDescuento, QStringLiteral("0"));
        const LineAmounts a = lineAmounts(
            grid.cell(row, ColCantidad).toDouble(), grid.cell(row, ColPrecioBase).toDouble(),
            grid.cell(row, ColDescuento).toDouble(), catalog_.lineTaxes(grid.cell(row, ColId)), IVAConf);
        grid.setCell(row, ColPrecio, money(a.unitPrice));
        grid.setCell(row, ColTotal, money(a.total));
        addToSums(a);
    }
}

double SaleCart::ActualizaSumaCantidadProds() const {
    // Adds quantities, not lines: lines of 2 and 1.5 give 3.5. Text that is no number counts as 0.
    double articles = 0;
    for (int row = 1; row <= grid.lineCount(); ++row) articles += grid.cell(row, ColCantidad).toDouble();
    return articles;
}

CartLabels SaleCart::labels() const {
    CartLabels l;
    l.total = money(Total);
    l.discountVisible = DescuentoCant != 0;
    if (l.discountVisible) l.discount = QStringLiteral("-") + money(DescuentoCant);
    l.iva = money(r2(PartidasIVA));
    l.ieps = money(r2(PartidasIEPS));
    // A rate of 0 would divide by zero, so it counts as 1 and the dollar figure equals the total.
    // At a rate of 20, a total of 500 gives 25.
    const double rate = ctx_.settings.ConfTipoCambio != 0 ? ctx_.settings.ConfTipoCambio : 1;
    l.dollars = money(Total / rate) + QStringLiteral(" Dólares");
    l.articles = QString::fromStdString(plainText(ActualizaSumaCantidadProds()));
    return l;
}

// Both the grid and the sums must be reset together, since labels() reads the stored sums and does
// not recompute them from the lines.
void SaleCart::clearSale() {
    grid.clear();
    codeBox.clear();
    quantityBox = QStringLiteral("1");
    byAmount = false;
    wallet.reset();
    Total = DescuentoCant = PartidasSubTotal = PartidasIVA = PartidasIEPS = PartidasISH = 0;
    Cliente = customerPriceLevel = 0;
    TipoPagoCliente.clear();
    DescuentoGeneral = QStringLiteral("0");
    chosenDiscountPercent.reset();
    chosenDiscountId = 0;
    selmon = Monederoscosto = genericosiva = PrecioManual = false;
}

}  // namespace morva::sales
