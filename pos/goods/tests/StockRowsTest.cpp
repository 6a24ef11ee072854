/*
 * Runs the stock classes directly, without their windows, and checks the stock and log tables
 * after each step. The first tests take one connection through a grid edit, a warehouse
 * adjustment, both kinds of transfer and a count. The later ones do the same work from two
 * connections at once. Each test starts from the shared fixture's products plus a kit and a
 * service added here, and later steps build on the stock and the saldo that earlier ones leave.
 */
#include <gtest/gtest.h>

#include "pos/goods/ExistenciasAlmacenes.h"
#include "pos/goods/stock/CountDocument.h"
#include "pos/goods/stock/ProductTransfer.h"
#include "pos/goods/stock/QuickProductModel.h"
#include "pos/goods/stock/QuickProductSave.h"
#include "pos/goods/stock/StockCount.h"
#include "pos/goods/stock/WarehouseTransfer.h"
#include "pos/goods/tests/StockFixture.h"
#include "schema/Database.h"
#include "tests/support/Race.h"

// The stock screens move the product's own row, a kit's and a service's too,
// and log exactly that move; two workstations never take the same stock twice.
namespace morva::goods::test {
namespace {

class StockRowsTest : public StockTest {
protected:
    // The kit 7600 contains 2 of product 7502, so a move charged to the component would show in
    // 7502's stock. Kit and service carry stock of their own, 10 and 5.
    void SetUpWithDatabase() override {
        StockTest::SetUpWithDatabase();
        addProduct(7600, "Paquete de jugos", {{"TipoProducto", 3}, {"Costo", 20}, {"Existencia", 10}});
        ctx->cnn().insert("tbl_app_componentes", {{"Producto", 7600}, {"Componente", 7502}, {"Cantidad", 2}});
        addProduct(7700, "Entrega a domicilio", {{"TipoProducto", 5}, {"Costo", 50}, {"Existencia", 5}});
    }
    // Types a new stock in the quick grid's row of `producto`.
    void typeStock(qint64 producto, const QString& existencia) {
        // A new grid on each call reads the product afresh, so `before` holds the stock now in the
        // table. The callback writes the edit at once and returns true to accept it.
        QuickProductModel grid(ctx->cnn());
        grid.store = [this](const QuickRow& before, const QuickRow& after) {
            storeQuickRow(ctx->cnn(), before, after, stamp());
            return true;
        };
        grid.searchCode(QString::number(producto));
        // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
        // own checks.
        ASSERT_EQ(grid.rowCount(), 1);
        ASSERT_TRUE(grid.setData(grid.index(0, quick_col::kExistencia), existencia, Qt::EditRole));
    }
    // The kit's component: never moved by these screens.
    void expectComponentUntouched() {
        // The second check wants no warehouse row at all for the component; a row holding 0 would
        // fail too.
        EXPECT_EQ(stock(7502), 3);
        EXPECT_EQ(count("select count(*) from tbl_app_existencias where Producto = 7502"), 0);
    }
    QStringList transferLines() {
        return rows("select Codigo, Cantidad, ExAct from tbl_app_kardextraspasosalmacenes order by Id");
    }
};

TEST_P(StockRowsTest, QuickGridAndWarehouseStockChangeTheOwnRowTheyLog) {
    typeStock(7600, "7");
    typeStock(7700, "0");
    EXPECT_EQ(stock(7600), 7);
    EXPECT_EQ(stock(7700), 0);
    // The second field is the move and the fourth the stock it leaves: 10 to 7 logs -3 and 7, and
    // 5 to 0 logs -5 and 0. The last is the product's cost.
    EXPECT_EQ(adjustments(), (QStringList{"7600|-3|Módulo de Ajustes|7|0|20", "7700|-5|Módulo de Ajustes|0|0|50"}));

    setWarehouseStock(7600, 1, 4);
    adjustWarehouseStock(*ctx, 7600, 1, 4, 9);
    EXPECT_EQ(stock(7600, 1), 9);
    EXPECT_EQ(stock(7600), 7);
    // The move is 9 - 4 = 5, and 16 is the stock everywhere: 7 in main plus 9 in the warehouse.
    // value(2) gives an empty string if the third entry is absent, so the check fails without
    // crashing.
    EXPECT_EQ(adjustments().value(2), "7600|5|Módulo de Ajustes|16|0|-");
    expectComponentUntouched();
}

TEST_P(StockRowsTest, TransfersMoveTheOwnRowsOfKitsAndServices) {
    WarehouseTransfer transfer(ctx->cnn());
    // Lines are taken in order against what earlier ones left: the service has 5, gives 2, and
    // cannot give 4 from the remaining 3. That line is refused by name while the other two still
    // move.
    const TransferOutcome done = transfer.perform({0, "Principal"}, {1, "Bodega"},
                                                  {line(7600, 4), line(7700, 2), line(7700, 4)}, stamp());
    EXPECT_EQ(done.sinExistencia, QStringList{"Entrega a domicilio"});  // 3 left of the service
    EXPECT_EQ(stock(7600), 6);
    EXPECT_EQ(stock(7600, 1), 4);
    EXPECT_EQ(stock(7700), 3);
    EXPECT_EQ(stock(7700, 1), 2);
    // Here the last field is the origin's stock before the move, unlike the adjustments log, which
    // holds the stock after it. The refused line leaves no entry.
    EXPECT_EQ(transferLines(), (QStringList{"7600|4|10", "7700|2|5"}));

    // One kit becomes two of 7502: 6 - 1 = 5 and 3 + 2 = 5. Each side logs its own adjustment.
    ProductTransfer(ctx->cnn()).perform({7600, 1.0}, {7502, 2.0}, stamp());
    EXPECT_EQ(stock(7600), 5);
    EXPECT_EQ(stock(7502), 5);
    EXPECT_EQ(adjustments(),
              (QStringList{"7600|-1|Traspasos entre productos|5|0|-", "7502|2|Traspasos entre productos|5|0|-"}));

    // Cancelling gives back just what this transfer moved. The kit ends at 9, not 10, because the
    // unit turned into 7502 stays converted.
    transfer.cancel(done.saldo);
    EXPECT_EQ(stock(7600), 5 + 4);
    EXPECT_EQ(stock(7600, 1), 0);
    EXPECT_EQ(stock(7700), 5);
    EXPECT_EQ(stock(7700, 1), 0);
}

TEST_P(StockRowsTest, ACountedServiceMovesItsOwnStock) {
    StockCount counted(ctx->cnn(), 0);
    ASSERT_EQ(counted.add(*counted.byId(7700), 0, false), StockCount::Added::New);
    counted.lines()[0].Motivo = "Merma";
    const qint64 saldo = applyCount(ctx->cnn(), counted, "Principal", true, stamp());
    EXPECT_EQ(stock(7700), 0);
    // Counting 0 where 5 are held moves -5. The fifth field carries the saldo that applyCount
    // returned, which ties the adjustment to its count; it is 0 for moves made elsewhere.
    EXPECT_EQ(adjustments(), QStringList{QStringLiteral("7700|-5|Ajuste por Inventario Físico|0|%1|50").arg(saldo)});
}

// Main stock 10; two workstations each send 8 to a warehouse.
TEST_P(StockRowsTest, TwoTransfersOfTheSameStockMoveItOnce) {
    morva::test::Race race(ctx->cnn().settings(), QStringLiteral("tbl_app_kardextraspasosalmacenes"),
                           QStringLiteral("INSERT"));
    // Line and stamp are made before the race, so both sides merely read them, and each side
    // writes its own slot of `outcomes`.
    const TransferLine eight = line(7501, 8);
    const MoveStamp at = stamp();
    TransferOutcome outcomes[2];
    const auto transferAt = [&](int n) {
        // `n` is copied because it is gone once transferAt returns, before the callback runs.
        return [&, n](std::unique_ptr<db::Database> connection) {
            outcomes[n] = WarehouseTransfer(*connection).perform({0, "Principal"}, {1, "Bodega"}, {eight}, at);
        };
    };
    race.run(transferAt(0), transferAt(1));
    // The first side must win and the second must see the 2 that are left. If both read 10, 16
    // would leave a stock of 10.
    EXPECT_TRUE(outcomes[0].sinExistencia.isEmpty());
    EXPECT_EQ(outcomes[1].sinExistencia, QStringList{"Caja de jugos"});
    EXPECT_EQ(stock(7501), 2);
    EXPECT_EQ(stock(7501, 1), 8);
    EXPECT_EQ(transferLines(), QStringList{"7501|8|10"});
}

// Two workstations cancel the same transfers: each gives its goods back once.
TEST_P(StockRowsTest, TransfersCancelledAtTwoStationsGiveTheirGoodsBackOnce) {
    // This leaves 4 in main and 6 in the warehouse. One cancellation restores 10 and 0; a second
    // would make it 16 and -6.
    const qint64 saldo =
        WarehouseTransfer(ctx->cnn()).perform({0, "Principal"}, {1, "Bodega"}, {line(7501, 6)}, stamp()).saldo;
    // The branch transfer is written by hand, its line tied to the header by Saldo = Id = 4. Given
    // back once, 7502 goes from 3 to 5; twice would make 7.
    ctx->cnn().insert("tbl_app_saldostraspasos", {{"Id", 4}, {"Total", 240}, {"Fecha", "2024-05-16 09:00:00"}});
    ctx->cnn().insert("tbl_app_kardextraspasos", {{"Saldo", 4}, {"Codigo", 7502}, {"Nombre", "Jugo"}, {"Cantidad", 2}});
    {
        // The braces end this race before the next one is set up on another table.
        morva::test::Race race(ctx->cnn().settings(), QStringLiteral("tbl_app_existencias"), QStringLiteral("UPDATE"));
        const auto cancelAt = [&](std::unique_ptr<db::Database> connection) {
            WarehouseTransfer(*connection).cancel(saldo);
        };
        race.run(cancelAt, cancelAt);
    }
    morva::test::Race race(ctx->cnn().settings(), QStringLiteral("tbl_app_productos"), QStringLiteral("UPDATE"));
    const auto cancelBranchAt = [](std::unique_ptr<db::Database> connection) {
        WarehouseTransfer(*connection).cancelBranchTransfer(4);
    };
    race.run(cancelBranchAt, cancelBranchAt);
    EXPECT_EQ(stock(7501), 10);
    EXPECT_EQ(stock(7501, 1), 0);
    EXPECT_EQ(stock(7502), 5);
    EXPECT_EQ(count("select count(*) from tbl_app_saldostraspasosalmacenes"), 0);
    EXPECT_EQ(count("select count(*) from tbl_app_saldostraspasos"), 0);
}

// Two stations park counts under one name at once: one row per product, summed.
TEST_P(StockRowsTest, CountsParkedAtTwoStationsUnderOneNameAddUp) {
    StockCount counted(ctx->cnn(), 1);
    counted.add(*counted.find("7501"), 2, false);
    // The names differ in case on purpose: "lunes" and "Lunes" must meet in one row. Its 4 is 2 +
    // 2; a 2 would mean that one station overwrote the other.
    morva::test::Race(ctx->cnn().settings(), QStringLiteral("tbl_app_InvFisGuardado"), QStringLiteral("INSERT"))
        .run([&](std::unique_ptr<db::Database> connection) { ParkedCounts(*connection).park("lunes", counted); },
             [&](std::unique_ptr<db::Database> connection) { ParkedCounts(*connection).park("Lunes", counted); });
    EXPECT_EQ(count("select count(*) from tbl_app_InvFisGuardado"), 1);
    EXPECT_EQ(scalar("select Cantidad from tbl_app_InvFisGuardado").toDouble(), 4);
}

MORVA_ON_BOTH_ENGINES(StockRowsTest);

}  // namespace
}  // namespace morva::goods::test
