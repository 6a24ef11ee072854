/*
 * Turns order lines into text rows for the purchase grid, reading each product again through the
 * capture so that name, taxes and prices are current, while quantity and cost come from the order.
 */
#include "pos/goods/purchases/orders/OrderToPurchase.h"

#include "common/Decimal.h"
#include "pos/core/Settings.h"
#include "pos/goods/purchases/PurchaseCapture.h"

namespace morva::goods {

namespace col = purchase_col;

QList<QStringList> purchaseLinesOf(PurchaseCapture& capture, const core::Settings& conf, const QList<OrderLine>& lines,
                                   bool preciosConImpuestos) {
    QList<QStringList> result;
    for (const OrderLine& line : lines) {
        if (line.cantidad <= 0) continue;
        const std::optional<PurchaseProduct> p = capture.product(line.codigoInterno);
        if (!p) continue;
        // Rates are percentages turned into fractions, and 0 leaves the amount unchanged. With IVA
        // 16 and IEPS 8, a cost of 125.28 gives 125.28 / 1.16 / 1.08 = 100 net.
        const double iva = p->grabable ? conf.ConfIVA / 100.0 : 0;
        const double ieps = p->ieps > 0 ? p->ieps / 100.0 : 0;
        const double net = r4(line.costo / (1 + iva) / (1 + ieps));
        QStringList cells(col::kCount);
        cells[col::kCodigo] = QString::number(p->id);
        cells[col::kProducto] = p->nombre;
        cells[col::kCantidad] = QString::fromStdString(plainText(line.cantidad));
        cells[col::kCostoFactura] = capture.money(net);
        // Uses the net cost already rounded, so the total agrees with the unit cost: 3 at 100
        // gives 300.
        cells[col::kTotalFactura] = capture.money(line.cantidad * net);
        // The third and fourth prices are reached by offset, so their columns must directly follow
        // kPrecio2.
        const int priceColumns[5] = {col::kPrecio1, col::kPrecio2, col::kPrecio2 + 1, col::kPrecio2 + 2, col::kPrecio5};
        for (int i = 0; i < 5; ++i) {
            const double price = preciosConImpuestos ? p->precios[i] * (1 + ieps) * (1 + iva) : p->precios[i];
            cells[priceColumns[i]] = QString::fromStdString(plainText(price));
        }
        result << cells;
    }
    return result;
}

}  // namespace morva::goods
