/*
 * Turns a row of the sales grid into a priced document line, and moves stock for the documents
 * that use such lines. Pricing reads the product, works out taxes and amounts, then cost and
 * commission, and checks all figures at the end. The stock part is separate and writes to the
 * database, while pricing only reads.
 */
#include "pos/sales/documents/DocumentLine.h"

#include "common/Decimal.h"
#include "pos/domain/ProductKinds.h"
#include "pos/domain/ProductRows.h"
#include "pos/domain/SpecialCodes.h"
#include "pos/sales/cart/ProductCatalog.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "schema/OutOfRange.h"

namespace morva::sales {

DocumentLinePricer::DocumentLinePricer(db::Database& db, double IVAConf)
    : product_(db, lineProductSql(db.dialect())), IVAConf_(IVAConf) {}

DocumentLine DocumentLinePricer::price(const SaleGrid& grid, int line) {
    const SaleRow& row = grid.line(line);
    DocumentLine l;
    l.code = row[ColId];
    l.id = idOfCode(l.code);
    l.nombre = row[ColProducto];
    l.cantidad = row[ColCantidad].toDouble();
    l.descuento = row[ColDescuento].toDouble();
    // A line without a product keeps the default LineProduct; codes "00" and "-1" are still taxed
    // through the test below.
    if (!domain::isProductlessLine(l.code)) l.product = readLineProduct(product_, l.id);
    const LineProduct& p = l.product;
    const LineTaxes taxes{p.IEPS, p.ISH, p.Grabable || l.code == QLatin1String("00") || l.code == QLatin1String("-1")};
    l.amounts = lineAmounts(l.cantidad, row[ColPrecioBase].toDouble(), l.descuento, taxes, IVAConf_);
    // The price of one unit at Precio1, without discount but with the same taxes as the line.
    l.precioEspecial = lineAmounts(1, p.Precio1, 0, taxes, IVAConf_).unitPrice;
    l.costo = p.TipoProducto == domain::product_kind::kKit ? p.costoKit : p.Costo;
    // Type 1 is a percentage, others an amount per unit. With ComisionCant 5, unit price 200 and
    // quantity 3, type 1 gives 5 / 100 * 200 * 3 = 30, another type 5 * 3 = 15.
    l.comision = p.ComisionTipo == 1 ? p.ComisionCant / 100 * l.amounts.unitPrice * l.cantidad
                                     : p.ComisionCant * l.cantidad;
    const LineAmounts& a = l.amounts;
    // Checked once everything is computed, so one figure out of range refuses the whole line
    // before the caller gets it.
    if (!allStorable({l.cantidad, a.basePrice, a.unitPrice, a.subtotal, a.total, a.iva, a.ieps, a.ish, l.precioEspecial,
                      l.costo, l.comision}))
        throw db::OutOfRange(texts::kLineaFueraDeLimite.arg(line));
    return l;
}

DocumentStock::DocumentStock(db::Database& db, int almacen)
    : db_(db),
      stock_(db, domain::StockRows::AsSold, {.activeOnly = true, .kitFromWarehouse = true, .round4 = true}),
      almacen_(almacen) {}

double DocumentStock::change(qint64 id, double cantidad) {
    const domain::StockChangeResult changed = stock_.ModExistencias(id, almacen_, cantidad);
    // The total is read after the change and for the product the result names in `shown`, not for
    // the Id passed in.
    return domain::ProductRows(db_).activeTotalStock(changed.shown);
}

// Zero and below mean no row; the null keeps the integer type for binding.
QVariant idOrNull(qint64 id) { return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<qint64>()); }

SaleRow loadedRow(const QString& cantidad, const QString& nombre, const QString& codigo, const QString& codigoBarras,
                  const QString& existencia, const QString& precioSIVA) {
    SaleRow row;
    // Code "15" with bar code "750" shows as "15/750". Only a null bar code leaves the slash out;
    // an empty one gives "15/". ColId keeps the bare code, which price() reads.
    row[ColCantidad] = cantidad;
    row[ColProducto] = nombre;
    row[ColCodigo] = codigoBarras.isNull() ? codigo : codigo + QLatin1Char('/') + codigoBarras;
    row[ColExistencia] = existencia;
    row[ColPrecioBase] = precioSIVA;
    row[ColId] = codigo;
    row[ColDescuento] = QStringLiteral("0");
    return row;
}

}  // namespace morva::sales
