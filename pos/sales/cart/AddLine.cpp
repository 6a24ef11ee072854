// Adding a line: lookup, price level, wholesale, dollars, stock and minimums.
#include <utility>

#include "common/Decimal.h"
#include "common/PlainText.h"
#include "pos/core/PermissionModules.h"
#include "pos/domain/ProductKinds.h"
#include "pos/sales/cart/PriceLevels.h"
#include "pos/sales/cart/SaleCart.h"

namespace morva::sales {
namespace {

// A quantity above zero with no more whole digits than a column holds.
bool positiveNumber(const QString& text, double& value) {
    return parseNumber(text.trimmed().toStdString(), value) && value > 0 && storable(value, Sign::Any);
}

}  // namespace

// Reuses the product ChecarCodigo has just found, which saves a second query. The codes must match
// exactly: ChecarCodigo keeps the code untrimmed, so one typed with spaces around it is looked up
// again.
std::optional<Producto> SaleCart::byAnyCodeOrScanned(const QString& code,
                                                     const std::optional<ScannedProduct>& scanned) {
    if (scanned && scanned->code == code) return scanned->product;
    std::optional<Producto> p = catalog_.byAnyCode(code);
    if (!p) p = catalog_.byExtraBarcode(code);
    return p;
}

// The first matching case decides how the code is read: as a product id after a pick from the
// search, as a barcode after a scale label, barcode first by setting, else as any code.
// CodBusqueda and EAN are cleared when used, so they do not affect the next code.
std::optional<Producto> SaleCart::lookupForLine(const QString& code, const std::optional<ScannedProduct>& scanned) {
    std::optional<Producto> p;
    if (CodBusqueda) {
        CodBusqueda = false;
        p = catalog_.byId(code);
    } else if (EAN && core::isOne(ctx_.settings.ConfUtilizaCeros)) {
        EAN = false;
        p = catalog_.byBarcode(code);
    } else if (core::isOne(ctx_.settings.ConfBarrasPrioritario)) {
        p = catalog_.byBarcode(code);
        if (!p) p = byAnyCodeOrScanned(code, scanned);
    } else {
        p = byAnyCodeOrScanned(code, scanned);
    }
    // Last resort for every branch: an id or barcode without a match is still tried as an extra
    // barcode.
    if (!p) p = catalog_.byExtraBarcode(code);
    return p;
}

// Adds up all lines of the product, since one product can stand on several lines when repeats are
// not merged. Rows count from 1, and a quantity that is not a number adds 0.
double SaleCart::quantityOfProduct(qint64 id) const {
    const QString idText = QString::number(id);
    double total = 0;
    for (int row = 1; row <= grid.lineCount(); ++row)
        if (grid.cell(row, ColId) == idText) total += grid.cell(row, ColCantidad).toDouble();
    return total;
}

// Writes the base price cell and nothing else. Unit prices, totals and sums are left to
// ActualizaSuma, which AgregarProd runs afterwards on both of its paths.
void SaleCart::setBasePrice(qint64 id, double price) {
    const QString idText = QString::number(id);
    for (int row = 1; row <= grid.lineCount(); ++row)
        if (grid.cell(row, ColId) == idText) grid.setCell(row, ColPrecioBase, QString::fromStdString(plainText(price)));
}

bool SaleCart::withinLimit(double lineQuantity, double added, double price, double discount,
                           const LineTaxes& taxes) const {
    // The line is tested with its full quantity, but the sale total grows by the added part alone,
    // because Total already includes the old line. Merging 2 into a line of 3 tests a line of 5
    // and Total plus the amount for 2.
    const LineAmounts line = lineAmounts(lineQuantity, price, discount, taxes, IVAConf);
    const LineAmounts more = lineAmounts(added, price, discount, taxes, IVAConf);
    return allStorable({lineQuantity, line.unitPrice, line.total, Total + more.total});
}

double SaleCart::convert(const Producto& p, double price) const {
    return p.Dolares ? price * ctx_.settings.ConfTipoCambio : price;
}

// `total` is the new quantity plus what the cart already holds. With a stock of 5 and 3 in the
// cart, 2 more pass (5 - 5 = 0) and 3 more are refused. Services and a nonzero ConfInventarios
// skip the check. On false, `refusal` is filled and the quantity box is back at 1.
bool SaleCart::stockAllows(const Producto& p, double total, CartResult& refusal) {
    if (core::isNotZero(ctx_.settings.ConfInventarios) || p.TipoProducto == domain::product_kind::kService) return true;
    if (p.TipoProducto == domain::product_kind::kKit) {
        for (const Componente& c : catalog_.components(p.Id)) {
            // A kit is judged by its components: 3 kits with 2 units of a component need 6 in
            // stock.
            if (c.Existencia < total * c.Cantidad) {
                quantityBox = QStringLiteral("1");
                refusal = refuse(QStringLiteral("No hay existencias suficientes del insumo: ") + c.Nombre,
                                 Focus::CodeBox);
                return false;
            }
        }
        return true;
    }
    QString message;
    if (warehouseTicked) {
        const std::optional<double> stock = catalog_.warehouseStock(p.Id, warehouseId);
        // No stock record for the chosen warehouse counts as no stock.
        if (!stock || *stock - total < 0)
            message = QStringLiteral("No hay suficientes productos en existencia en el almacen seleccionado, gracias!");
    } else if (p.Existencia - total < 0) {
        message = QStringLiteral("No hay suficientes productos en existencia, gracias!");
    }
    if (message.isEmpty()) return true;
    byAmount = false;
    quantityBox = QStringLiteral("1");
    refusal = refuse(message, Focus::QuantityBox);
    return false;
}

// Adds the product in the code box to the grid. The checks that can refuse come first, and grid
// and sums are untouched until they have passed. The quantity box, byAmount and the lookup flags
// may already have changed by then.
CartResult SaleCart::AgregarProd() {
    // Taken out at once, so a product left by one scan cannot serve a later call even if this one
    // refuses.
    const std::optional<ScannedProduct> scanned = std::exchange(scanned_, std::nullopt);
    if (priceLevel < 0 || priceLevel > 4)
        return refuse(QStringLiteral("Por favor selecciona un precio, gracias!"), Focus::None);
    if (warehouseTicked && warehouseId < 0)
        return refuse(QStringLiteral("Por favor selecciona un almacen! Gracias!"), Focus::None);
    const QString code = codeBox.trimmed();
    if (code.isEmpty()) {
        CartResult r;
        r.openProductSearch = ctx_.permissions.Activado(core::permission::kProductSearch);
        return r;
    }
    // Special codes are handled before the catalog is asked, so a product coded "0" or "00" cannot
    // be reached by that code.
    if (code == QLatin1String("0") || code == QLatin1String("00") || code == QLatin1String("00s") ||
        code == QLatin1String("000") || code == QLatin1String("000s"))
        return addSpecialLine(code);

    const std::optional<Producto> found = lookupForLine(code, scanned);
    if (!found) return refuse(QStringLiteral("El producto no existe!, Gracias!"), Focus::CodeBoxSelected);
    const Producto& p = *found;

    // Sound behaviour: a line needs a quantity (or an amount) above zero.
    double typed = 0;
    if (!positiveNumber(quantityBox, typed)) return refuse(kBadQuantity, Focus::QuantityBox);

    // A customer with a price level of their own keeps that price; the wholesale step below is
    // skipped.
    const bool fixedLevel = customerPriceLevel > 0;
    const double basePrice = levelPrice(p, priceLevel);
    using namespace domain::product_kind;
    if (!text::IsStrANumber(quantityBox.trimmed().toStdString()) && p.TipoProducto != kFractional &&
        p.TipoProducto != kKit && p.TipoProducto != kService)
        return refuse(QStringLiteral("Este producto no se puede vender en fracciones, gracias"), Focus::CodeBox);

    // In sale by amount the box holds money; the unit price includes the
    // dollar rate so that pesos are divided by pesos.
    double quantity = typed;
    // This quantity is a first estimate from the base price, needed to find the wholesale price
    // and check stock; it is worked out again once the final price is known. Money 100 at a gross
    // price of 20 gives 5. A gross price of zero would divide by zero, hence the refusal.
    if (byAmount) {
        const double gross = grossUnitPrice(convert(p, basePrice), p.taxes(), IVAConf);
        if (gross <= 0) return refuse(kBadQuantity, Focus::QuantityBox);
        quantity = typed / gross;
    }

    // Ends as the last line holding the product, which is where a repeat is merged; 0 means none,
    // as rows start at 1.
    int lastLine = 0;
    const QString idText = QString::number(p.Id);
    for (int row = 1; row <= grid.lineCount(); ++row)
        if (grid.cell(row, ColId) == idText) lastLine = row;
    const double total = quantity + quantityOfProduct(p.Id);

    double price = fixedLevel ? basePrice : wholesalePrice(p, basePrice, total);
    // Compared before the dollar conversion, while both prices are in the product's currency.
    // Afterwards, any dollar product with a rate other than 1 would look changed.
    const bool wholesaleChanged = price != basePrice;
    price = convert(p, price);

    CartResult refusal;
    if (!stockAllows(p, total, refusal)) return refusal;
    // TiempoResurtido holds the minimum purchase. It is compared with this entry, not with the
    // cart: with a minimum of 6 and 4 in the cart, adding 2 is refused.
    if (quantity < p.TiempoResurtido)
        return refuse(QStringLiteral("Este producto cuenta con mínimo de compra, por favor introducir mínimo: ") +
                          QString::fromStdString(plainText(p.TiempoResurtido)),
                      Focus::CodeBoxSelected);
    if (byAmount) {
        if (p.TipoProducto != domain::product_kind::kFractional && p.TipoProducto != domain::product_kind::kKit) {
            byAmount = false;
            return refuse(QStringLiteral("Este producto no se puede vender por precio, ya que no es fraccional"),
                          Focus::CodeBox);
        }
        // Divided again by the final price, then cut to three decimals and read back, so that the
        // amounts agree with the quantity shown. Money 10 at a gross price of 3 becomes 3.333.
        quantity = typed / grossUnitPrice(price, p.taxes(), IVAConf);
        quantityBox = QString::fromStdString(fixedText(quantity, 3));
        quantity = quantityBox.toDouble();
        byAmount = false;
    }
    const bool merge = core::isOne(ctx_.settings.ConfSumarProductos) && lastLine > 0;
    const double merged = merge ? grid.cell(lastLine, ColCantidad).toDouble() + quantity : quantity;
    // A merged line keeps its own discount; a new line takes the general one.
    const double discount = (merge ? grid.cell(lastLine, ColDescuento) : DescuentoGeneral).toDouble();
    if (!withinLimit(merged, quantity, price, discount, p.taxes())) return refuse(kBadQuantity, Focus::QuantityBox);
    // The wholesale price was earned by all lines of the product together, so the earlier ones get
    // it too. It waits for the last check, since a refusal must not leave lines repriced.
    if (wholesaleChanged) setBasePrice(p.Id, price);

    CartResult result;
    result.lineAdded = true;
    if (merge) {
        grid.setCell(lastLine, ColCantidad, QString::fromStdString(plainText(merged)));
        ActualizaSuma();
        codeBox.clear();
        quantityBox = QStringLiteral("1");
        return result;
    }

    const LineAmounts a = lineAmounts(quantity, price, discount, p.taxes(), IVAConf);
    SaleRow line;
    line[ColCantidad] = quantityBox;
    line[ColProducto] = p.Nombre;
    line[ColPrecio] = money(a.unitPrice);
    line[ColTotal] = money(a.total);
    // Holds id and barcode together: product 12 with barcode 750 gives "12/750".
    line[ColCodigo] = idText + QLatin1Char('/') + p.CodigoDeBarras;
    double stock = p.Existencia;
    if (warehouseTicked) stock = catalog_.warehouseStock(p.Id, warehouseId).value_or(0);
    line[ColExistencia] = QString::fromStdString(plainText(stock));
    line[ColPrecioBase] = QString::fromStdString(plainText(price));
    line[ColId] = idText;
    line[ColDescuento] = DescuentoGeneral;
    const int row = grid.append(line);
    addToSums(a);
    codeBox.clear();
    quantityBox = QStringLiteral("1");
    result.selectRow = grid.entryRow();
    // addToSums covered the new line alone; earlier lines of the product were repriced above and
    // need the full recalculation.
    if (wholesaleChanged) ActualizaSuma();

    if (core::isOne(ctx_.settings.ConfVenGraAct)) result.subProductFamily = catalog_.subProductFamily(p.Id);
    // Later choices of the selected row win: the entry row, then the row returned by Ofertas (0
    // means none), then the new line itself if its price must be typed.
    if (const int discountRow = Ofertas(p.Id)) result.selectRow = discountRow;
    if (p.PrecioManual) {
        PrecioManual = true;
        result.selectRow = row;
        result.focus = Focus::PriceEditor;
    }
    return result;
}

// Adds a line with no catalog product behind it. AgregarProd passes five codes: "000" and "000s"
// credit the wallet, "00" and "00s" are generic with IVA, "0" is generic without. The quantity box
// is ignored for a wallet credit, which counts as 1.
CartResult SaleCart::addSpecialLine(const QString& code) {
    const bool credit = code.startsWith(QLatin1String("000"));
    if (credit && !wallet) return refuse(QStringLiteral("No hay ningún monedero seleccionado!"), Focus::CodeBox);
    double quantity = 1;
    if (!credit && !positiveNumber(quantityBox, quantity)) return refuse(kBadQuantity, Focus::QuantityBox);

    SaleRow line;
    line[ColCantidad] = credit ? QStringLiteral("1") : quantityBox;
    if (credit) {
        // "000" and "000s" leave identical lines; this flag alone tells them apart, as
        // genericosiva does for "00" and "00s".
        Monederoscosto = code == QLatin1String("000s");
        line[ColProducto] = QStringLiteral("Abono Monedero Electrónico");
        line[ColId] = QStringLiteral("000");
    } else {
        genericosiva = code == QLatin1String("00s");
        const bool withIva = code != QLatin1String("0");
        line[ColProducto] = withIva ? QStringLiteral("Producto Genérico con IVA")
                                    : QStringLiteral("Producto Genérico sin IVA");
        line[ColId] = withIva ? QStringLiteral("00") : QStringLiteral("0");
        line[ColDescuento] = DescuentoGeneral;
    }
    // The line starts at zero, so the sums need no update yet; the returned focus sends the
    // cashier to the price or the name.
    line[ColPrecio] = QStringLiteral("$0");
    line[ColTotal] = money(0);
    line[ColCodigo] = line[ColExistencia] = line[ColPrecioBase] = QStringLiteral("0");

    CartResult r;
    r.lineAdded = true;
    r.selectRow = grid.append(line);
    r.focus = credit ? Focus::PriceEditor : Focus::NameEditor;
    codeBox.clear();
    quantityBox = QStringLiteral("1");
    return r;
}

}  // namespace morva::sales
