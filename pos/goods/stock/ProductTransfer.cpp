/*
 * Takes a quantity out of one product's stock and puts another into a second product's, as one
 * transaction. Both sides go through the same private step, which changes the stock first and then
 * writes an adjustment row with the resulting stock, the product's name and the caller's stamp.
 */
#include "pos/goods/stock/ProductTransfer.h"

#include "pos/domain/ProductRows.h"
#include "pos/goods/MovementLog.h"
#include "pos/goods/ProductLookup.h"
#include "pos/goods/StockPlace.h"
#include "pos/goods/stock/StockTexts.h"
#include "schema/Database.h"

namespace morva::goods {

std::optional<qint64> ProductTransfer::resolve(const QString& code) const {
    return ProductLookup(db_).find(code, ProductLookup::Barcode | ProductLookup::SupplierCode);
}

void ProductTransfer::perform(const TransferSide& origen, const TransferSide& destino, const MoveStamp& stamp) {
    Q_ASSERT(origen.producto && origen.cantidad && destino.producto && destino.cantidad);
    db_.transaction([&] {
        // The two quantities are independent: 1 out of the origin and 12 into the destination are
        // logged as -1 and 12.
        move(*origen.producto, -*origen.cantidad, stamp);
        move(*destino.producto, *destino.cantidad, stamp);
    });
}

void ProductTransfer::move(qint64 producto, double cantidad, const MoveStamp& stamp) {
    StockPlace place(db_, int(producto), 0);
    // Must come before the row is built, since ExAct takes place.stock() as the stock after this
    // move.
    place.add(cantidad);
    const QString nombre = domain::ProductRows(db_).name(producto).toString();
    writeAdjustment(db_, AdjustmentRow{.Codigo = producto,
                                       .Nombre = nombre,
                                       .Cantidad = cantidad,
                                       .Fecha = stamp.fecha,
                                       .Tipo = stock_texts::kTraspasoProductos,
                                       .Usuario = stamp.usuario,
                                       .ExAct = place.stock(),
                                       .Corte = false});
}

}  // namespace morva::goods
