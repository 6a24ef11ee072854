// Offers: a discount line when the cart meets an offer's products and quantities.
#include <cmath>

#include "common/Decimal.h"
#include "common/PlainText.h"
#include "pos/sales/cart/SaleCart.h"

namespace morva::sales {
namespace {

// One product of an offer during the count: what the offer asks for and what the cart's free lines
// hold.
struct CountedProduct {
    qint64 producto = 0;
    double required = 0;
    double counted = 0;
};

}  // namespace

// Gives the lines marked for this offer back, so that another offer can count them.
void SaleCart::ReseteaOfertas(int oferta) {
    const QString mark = QString::number(oferta);
    for (int row = 1; row <= grid.lineCount(); ++row)
        if (grid.cell(row, ColOferta) == mark) grid.setCell(row, ColOferta, QString());
}

// Each offer marks the lines it counts, then either gets its discount line or gives the marks
// back. The result is the last row appended, which may come from an earlier offer when a later one
// fails.
int SaleCart::Ofertas(qint64 producto) {
    int discountRow = 0;
    for (const OfferTerms& offer : catalog_.offersFor(producto, ctx_.clock.now())) {
        QList<CountedProduct> products;
        for (const OfferProduct& p : catalog_.offerProducts(offer.id)) products.append({p.Producto, p.Cantidad, 0});
        if (products.isEmpty()) continue;

        const QString mark = QString::number(ContadorOfertas);
        for (int row = 1; row <= grid.lineCount(); ++row) {
            const QString id = grid.cell(row, ColId);
            if (!text::IsStrANumber(id.toStdString())) continue;
            for (CountedProduct& op : products) {
                // Only unmarked lines count, so a line serves one offer at a time. Since the mark
                // is set at once, a product named twice in an offer does not count the same line
                // twice.
                if (idOfCode(id) == op.producto && grid.cell(row, ColOferta).isEmpty()) {
                    op.counted += grid.cell(row, ColCantidad).toDouble();
                    grid.setCell(row, ColOferta, mark);
                }
            }
        }

        SaleRow line;
        line[ColProducto] = kDiscountLineName;
        line[ColPrecio] = line[ColTotal] = money(-offer.descuento);
        line[ColCodigo] = line[ColExistencia] = QStringLiteral("0");
        line[ColOferta] = mark;
        if (offer.cantidadGeneral <= 0) {
            for (const CountedProduct& op : products) {
                // Without a general quantity, each product must reach its own.
                if (op.counted < op.required) {
                    // The best offer is not met: later ones are not tried.
                    ReseteaOfertas(ContadorOfertas);
                    return discountRow;
                }
            }
            const CountedProduct& last = products.last();
            // Whole times only: 7 counted with 3 required gives 2. A requirement of 0 or less
            // gives 1 and avoids the division.
            const double times = last.required > 0 ? std::floor(last.counted / last.required) : 1;
            line[ColCantidad] = QString::fromStdString(plainText(times));
            line[ColPrecioBase] = QString::fromStdString(plainText(-offer.descuento));
            line[ColId] = QStringLiteral("0");
        } else {
            double counted = 0;
            for (const CountedProduct& op : products) counted += op.counted;
            // The sum must equal the general quantity, not just reach it: 4 does not meet an offer
            // of 3. Both sides go through r4(), so that tiny floating-point differences do not
            // matter.
            if (r4(counted) != r4(offer.cantidadGeneral)) {
                ReseteaOfertas(ContadorOfertas);
                continue;
            }
            // The first product decides about IVA for the whole offer.
            const bool taxed = catalog_.lineTaxes(QString::number(products.first().producto)).taxed;
            line[ColCantidad] = QStringLiteral("1");
            // The discount is an amount with IVA, so the base price leaves it out: 116 at 16
            // percent is stored as -100. The id "00" set below makes lineTaxes() report the line
            // as taxed.
            line[ColPrecioBase] = QString::fromStdString(
                plainText(taxed ? -offer.descuento / (1 + IVAConf / 100) : -offer.descuento));
            line[ColId] = taxed ? QStringLiteral("00") : QStringLiteral("0");
        }
        discountRow = grid.append(line);
        codeBox.clear();
        quantityBox = QStringLiteral("1");
        ActualizaSuma();
        // Moves on only when an offer was applied, so the next one gets a mark of its own; a
        // failed offer has freed its number again.
        ++ContadorOfertas;
    }
    return discountRow;
}

}  // namespace morva::sales
