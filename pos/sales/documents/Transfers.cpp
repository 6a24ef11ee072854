/*
 * Records a sale's goods as sent to a branch: one header row in tbl_app_saldostraspasos, then a
 * row in tbl_app_kardextraspasos for each grid line. The time and the totals check come before the
 * transaction; inside it the header's id is obtained first, since the lines carry it. Each line is
 * read, checked against the storable range, taken out of stock and written before the next is
 * looked at. A line out of range ends the work by exception, with the header already inserted in
 * the same transaction.
 */
#include "pos/sales/documents/Transfers.h"

#include <QRegularExpression>

#include "common/Decimal.h"
#include "pos/core/Settings.h"
#include "pos/sales/cart/ProductCatalog.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"
#include "schema/SqlTime.h"

namespace morva::sales {
namespace {

// The line total as the grid shows it ("$1,234.50").
double shownAmount(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[$,]")));
    return text.toDouble();
}

}  // namespace

int Transfers::create(const SaleInput& sale, int sucursal) {
    db::Database& db = ctx_.db;
    // Read once, so that the header and its lines carry the same moment.
    const QString fecha = db::sqlDateTime(ctx_.clock.now());
    const double total = r4(sale.Total);
    // Comes before the transaction, so totals refused here leave no header behind.
    requireStorableTotals(sale, ctx_.conf.ConfTipoCambio);
    return db.transaction([&] {
        // The header goes in first because its id links the lines through Saldo. The payment
        // columns are written as zero, and Cliente holds the branch number instead of a customer.
        const int id = static_cast<int>(db.insertReturningId(QStringLiteral("tbl_app_saldostraspasos"),
                                                             {{QStringLiteral("Total"), total},
                                                              {QStringLiteral("Fecha"), fecha},
                                                              {QStringLiteral("Tipo"), QStringLiteral("Venta")},
                                                              {QStringLiteral("Descuento"), sale.descuentoGeneral},
                                                              {QStringLiteral("Efectivo"), 0.0},
                                                              {QStringLiteral("Cambio"), 0.0},
                                                              {QStringLiteral("Tarjeta"), 0.0},
                                                              {QStringLiteral("Cheque"), 0.0},
                                                              {QStringLiteral("Factura"), 0},
                                                              {QStringLiteral("Credito"), false},
                                                              {QStringLiteral("Cliente"), sucursal}}));
        // Prepared once and reused for each line of the grid.
        db::Database::Prepared product(db, lineProductSql(db.dialect()));
        DocumentStock stock(db, sale.almacen);
        // Grid lines count from 1, so the last one is lineCount() itself.
        for (int row = 1; row <= sale.grid.lineCount(); ++row) {
            const SaleRow& line = sale.grid.line(row);
            const qint64 code = idOfCode(line[ColId]);
            const LineProduct p = readLineProduct(product, code);
            const double cantidad = line[ColCantidad].toDouble();
            // The general discount is a percentage taken off the base price: 200 with a discount
            // of 10 gives 200 * (1 - 0.1) = 180.
            const double precio = line[ColPrecioBase].toDouble() * (1 - sale.descuentoGeneral / 100);
            // Taken from the text in the total column, not computed from cantidad and precio.
            const double subtotal = shownAmount(line[ColTotal]);
            // The product is checked along with its factors, since two storable numbers can
            // multiply to one that is not. The message names the grid line.
            if (!allStorable({cantidad, precio, subtotal, cantidad * precio}))
                throw db::OutOfRange(texts::kLineaFueraDeLimite.arg(row));
            // Negative because the goods leave sale.almacen; the figure returned is kept with the
            // line as ExAct.
            const double exAct = stock.change(code, -cantidad);
            // A line whose product is not found is still recorded, with Codigo 0. Subtotal belongs
            // to the line, while Total repeats the whole sale's total on each one; Vendedor takes
            // the branch number.
            db.insert(QStringLiteral("tbl_app_kardextraspasos"), {{QStringLiteral("Codigo"), p.found ? code : 0},
                                                                  {QStringLiteral("Nombre"), p.Nombre},
                                                                  {QStringLiteral("Cantidad"), cantidad},
                                                                  {QStringLiteral("Precio"), r4(precio)},
                                                                  {QStringLiteral("Subtotal"), r4(subtotal)},
                                                                  {QStringLiteral("Total"), total},
                                                                  {QStringLiteral("Fecha"), fecha},
                                                                  {QStringLiteral("Tipo"), QStringLiteral("Venta")},
                                                                  {QStringLiteral("Saldo"), id},
                                                                  {QStringLiteral("Costo"), r4(p.Costo)},
                                                                  {QStringLiteral("Proveedor"), p.Proveedor},
                                                                  {QStringLiteral("Usuario"), ctx_.usuario},
                                                                  {QStringLiteral("Vendedor"), sucursal},
                                                                  {QStringLiteral("ExAct"), exAct}});
        }
        return id;
    });
}

}  // namespace morva::sales
