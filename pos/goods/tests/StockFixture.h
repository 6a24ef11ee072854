#pragma once

#include "pos/goods/stock/MoveStamp.h"
#include "pos/goods/stock/WarehouseTransfer.h"
#include "pos/goods/tests/GoodsFixture.h"
#include "reporting/Primitives.h"

namespace morva::goods::test {

// Goods with two warehouses (1 "Bodega", 2 "Patio") and two products:
// 7501 "Caja de jugos" (cost 120, stock 10) and 7502 "Jugo" (cost 10, stock 3).
class StockTest : public GoodsTest {
protected:
    void SetUpWithDatabase() override;

    void setWarehouseStock(int producto, int almacen, double existencia);
    double stock(int producto, int almacen = 0);
    // Whether the product has a stock row in the warehouse.
    bool hasRow(int producto, int almacen);
    // The database refuses inserts into `table` that meet `condition` (SQL on the new row, as "new.Cantidad > 0").
    void refuseInserts(const QString& table, const QString& condition);
    // The text of a laid-out document written as PDF and read back.
    QString pdfText(const report::Document& document);

    MoveStamp stamp() const { return MoveStamp::of(*ctx); }
    // Each row of `sql` as its values joined by "|": numbers in their plain
    // text, "-" for a null.
    QStringList rows(const QString& sql);
    // The adjustment rows as "Codigo|Cantidad|Tipo|ExAct|Saldo|Costo".
    QStringList adjustments();
    TransferLine line(int codigo, double cantidad) const;
};

}  // namespace morva::goods::test
