/*
 * Saves the edit of one product by comparing its row as loaded with its row as edited. The
 * product's columns are written whether or not they changed, while the stock movement and the
 * price history come from the differences between the two rows. The writes share one database
 * transaction, so a failure part-way leaves no product updated without its log entries. The date
 * and user in the log entries come from the same stamp.
 */
#include "pos/goods/stock/QuickProductSave.h"

#include "pos/goods/MovementLog.h"
#include "pos/goods/StockPlace.h"
#include "pos/goods/stock/StockTexts.h"
#include "schema/Database.h"

namespace morva::goods {

namespace col = quick_col;

void storeQuickRow(db::Database& db, const QuickRow& before, const QuickRow& after, const MoveStamp& stamp) {
    // The id comes from the edited row, so both rows must describe the same product.
    const qint64 id = after[col::kId].toLongLong();
    const double costo = after[col::kCosto].toDouble();
    db.transaction([&] {
        QVariantMap values{{QStringLiteral("id"), id},
                           {QStringLiteral("nombre"), after[col::kNombre].toString()},
                           {QStringLiteral("costo"), costo},
                           {QStringLiteral("barras"), after[col::kCodigoDeBarras].toString()},
                           {QStringLiteral("proveedor"), after[col::kCodigoProveedor].toString()},
                           {QStringLiteral("descripcion"), after[col::kDescripcion].toString()}};
        // Relies on the five price columns standing next to each other: i = 2 reads kPrecio1 + 2
        // and binds :p3. An empty price is stored as 0.
        for (int i = 0; i < 5; ++i)
            values.insert(QStringLiteral("p%1").arg(i + 1), after[col::kPrecio1 + i].toDouble());
        // Existencia is left out on purpose, since stock moves through StockPlace below.
        db.exec(QStringLiteral("update tbl_app_productos set Nombre = :nombre, Precio1 = :p1, Precio2 = :p2, "
                               "Precio3 = :p3, Precio4 = :p4, Precio5 = :p5, Costo = :costo, CodigoDeBarras = :barras, "
                               "CodigoProveedor = :proveedor, Descripcion = :descripcion where Id = :id"),
                values);
        // The difference is applied, not the typed figure: 10 edited to 7 moves -3.
        const double cantidad = after[col::kExistencia].toDouble() - before[col::kExistencia].toDouble();
        if (cantidad != 0) {
            StockPlace place(db, int(id), 0);
            place.add(cantidad);
            // Comes after add(), so ExAct records the stock that results from the movement.
            writeAdjustment(db, AdjustmentRow{.Codigo = id,
                                              .Nombre = after[col::kNombre].toString(),
                                              .Cantidad = cantidad,
                                              .Fecha = stamp.fecha,
                                              .Tipo = stock_texts::kModuloAjustes,
                                              .Usuario = stamp.usuario,
                                              .ExAct = place.totalStock(),
                                              .Costo = costo,
                                              .withSubtotal = true,
                                              .Corte = false});
        }
        // The null test catches a price emptied from 0 or filled with 0, where both sides read as
        // 0.
        for (int c = col::kPrecio1; c <= col::kPrecio5; ++c)
            if (after[c].toDouble() != before[c].toDouble() || after[c].isNull() != before[c].isNull())
                writePriceHistory(db, id, QStringLiteral("Precio %1").arg(c - col::kPrecio1 + 1), after[c].toDouble(),
                                  stock_texts::kModuloHistorial, stamp.fecha, stamp.usuario);
        // Cost is compared by number alone, so empty against 0 is no change here.
        if (after[col::kCosto].toDouble() != before[col::kCosto].toDouble())
            writePriceHistory(db, id, QStringLiteral("Costo"), costo, stock_texts::kModuloHistorial, stamp.fecha,
                              stamp.usuario);
    });
}

}  // namespace morva::goods
