/*
 * Tests stock moves between products, between warehouses and through physical counts, starting
 * from the fixture's 10 of product 7501 and 3 of 7502. A count is gathered in a StockCount by
 * hand, from file text or from product families, and applyCount then writes it as a document and,
 * if asked, as adjustments. Transfers and counts return a document number, which the tests use to
 * cancel, look up or print. Failure tests make one insert fail and then read the tables to confirm
 * that earlier writes were undone.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <limits>

#include "pos/goods/stock/CountDocument.h"
#include "pos/goods/stock/ProductTransfer.h"
#include "pos/goods/stock/QuickProductSave.h"
#include "pos/goods/stock/StockCount.h"
#include "pos/goods/stock/StockDocuments.h"
#include "pos/goods/stock/StockTexts.h"
#include "pos/goods/stock/WarehouseTransfer.h"
#include "pos/goods/tests/StockFixture.h"
#include "schema/Database.h"

namespace morva::goods::test {
namespace {

namespace texts = stock_texts;

using StockMovesTest = StockTest;

TEST_P(StockMovesTest, BoxOpenedIntoUnitsMovesOnlyTheMainStore) {
    // The 4 in Bodega would show up as an ExAct of 13 instead of 9 if warehouse stock were counted
    // in.
    setWarehouseStock(7501, 1, 4);
    ProductTransfer transfer(ctx->cnn());
    EXPECT_EQ(transfer.resolve("750100"), 7501);
    EXPECT_EQ(transfer.resolve("JG-1"), 7502);
    // Each side carries its own quantity and no conversion is applied: 10 - 1 = 9 boxes and 3 + 12
    // = 15 units.
    transfer.perform({7501, 1.0}, {7502, 12.0}, stamp());
    EXPECT_EQ(stock(7501), 9);
    EXPECT_EQ(stock(7502), 15);
    EXPECT_EQ(stock(7501, 1), 4);
    // ExAct is the main-store stock only; neither cost nor Saldo is written.
    EXPECT_EQ(adjustments(),
              (QStringList{"7501|-1|Traspasos entre productos|9|0|-", "7502|12|Traspasos entre productos|15|0|-"}));

    // A failure on the destination leaves the source as it was.
    refuseInserts("tbl_app_kardexajustes", "new.Cantidad > 0");
    // The condition lets the source's -1 through and stops the destination's 12, so the failure
    // comes after the source has been handled.
    EXPECT_THROW(transfer.perform({7501, 1.0}, {7502, 12.0}, stamp()), db::DbError);
    EXPECT_EQ(stock(7501), 9);
    EXPECT_EQ(stock(7502), 15);
    EXPECT_EQ(adjustments().size(), 2);
}

TEST_P(StockMovesTest, TransferFromTheMainStoreCreatesTheWarehouseRow) {
    WarehouseTransfer transfer(ctx->cnn());
    // Store 0 is the main store. Bodega has no row for the product yet, so the transfer has to
    // create it.
    const TransferOutcome done = transfer.perform({0, "Principal"}, {1, "Bodega"}, {line(7501, 5)}, stamp());
    EXPECT_TRUE(done.sinExistencia.isEmpty());
    EXPECT_EQ(stock(7501), 5);
    EXPECT_EQ(stock(7501, 1), 5);
    QSqlQuery header = ctx->cnn().exec(
        "select AlmacenOrigen, AlmacenDestino, AlmacenOrigenNom, AlmacenDestinoNom, Fecha "
        "from tbl_app_saldostraspasosalmacenes");
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.value(1).toInt(), 1);
    EXPECT_EQ(header.value(2).toString(), "Principal");
    EXPECT_EQ(header.value(3).toString(), "Bodega");
    EXPECT_FALSE(header.value(4).isNull());
    EXPECT_EQ(scalar("select ExAct from tbl_app_kardextraspasosalmacenes").toDouble(), 10);  // total unchanged
    EXPECT_EQ(scalar("select AlmacenDestino from tbl_app_kardextraspasosalmacenes").toString(), "Bodega");
}

TEST_P(StockMovesTest, EachLineDrawsOnTheFreshSourceStockAndCancellingGivesItBack) {
    setWarehouseStock(7501, 1, 10);
    WarehouseTransfer transfer(ctx->cnn());
    // The first line takes 6 of 10 and leaves 4. The second asks for 6 again and is refused whole
    // instead of moving the remaining 4.
    const TransferOutcome done = transfer.perform({1, "Bodega"}, {2, "Patio"},
                                                  {line(7501, 6), line(7501, 6), line(7502, 1)}, stamp());
    // The product has no row in Bodega: none of it can leave.
    EXPECT_EQ(done.sinExistencia, (QStringList{"Caja de jugos", "Jugo"}));
    EXPECT_EQ(stock(7501, 1), 4);
    EXPECT_EQ(stock(7501, 2), 6);
    EXPECT_EQ(stock(7501), 10);  // warehouse to warehouse: main and total stock stay
    // ExAct adds the main store's 10 to the 4 and 6 now in the warehouses.
    EXPECT_EQ(scalar("select ExAct from tbl_app_kardextraspasosalmacenes").toDouble(), 20);
    // Refused lines leave no movement row.
    EXPECT_EQ(count("select count(*) from tbl_app_kardextraspasosalmacenes"), 1);

    // Cancelling moves the 6 back and deletes the document together with its lines.
    transfer.cancel(done.saldo);
    EXPECT_EQ(stock(7501, 1), 10);
    EXPECT_EQ(stock(7501, 2), 0);
    EXPECT_EQ(count("select count(*) from tbl_app_kardextraspasosalmacenes"), 0);
    EXPECT_EQ(count("select count(*) from tbl_app_saldostraspasosalmacenes"), 0);
}

TEST_P(StockMovesTest, TransferIsOneTransaction) {
    // The first line is acceptable and the second trips the trigger, so a partial transfer would
    // be visible.
    refuseInserts("tbl_app_kardextraspasosalmacenes", "new.Codigo = 7502");
    EXPECT_THROW(
        WarehouseTransfer(ctx->cnn()).perform({0, "Principal"}, {1, "Bodega"}, {line(7501, 2), line(7502, 1)}, stamp()),
        db::DbError);
    EXPECT_EQ(stock(7501), 10);
    // Checks for the row itself, since a leftover row holding 0 would pass a stock check.
    EXPECT_FALSE(hasRow(7501, 1));
    EXPECT_EQ(count("select count(*) from tbl_app_saldostraspasosalmacenes"), 0);
}

TEST_P(StockMovesTest, BranchTransferCancelledReturnsTheGoodsToTheMainStore) {
    // The transfer is written straight to the tables without taking stock out, so cancelling it
    // brings the main store to 10 + 2 = 12.
    ctx->cnn().insert("tbl_app_saldostraspasos", {{"Id", 4}, {"Total", 240}, {"Fecha", "2024-05-16 09:00:00"}});
    ctx->cnn().insert("tbl_app_kardextraspasos",
                      {{"Saldo", 4}, {"Codigo", 7501}, {"Nombre", "Caja de jugos"}, {"Cantidad", 2}});
    WarehouseTransfer(ctx->cnn()).cancelBranchTransfer(4);
    EXPECT_EQ(stock(7501), 12);
    EXPECT_EQ(count("select count(*) from tbl_app_kardextraspasos"), 0);
    EXPECT_EQ(count("select count(*) from tbl_app_saldostraspasos"), 0);
}

TEST_P(StockMovesTest, ApplyingACountMovesTheDifferencesWhenAdjustmentsAreAutomatic) {
    // This unit in Patio is outside the count but enters ExAct, giving 8 + 1 = 9.
    setWarehouseStock(7501, 2, 1);
    StockCount counted(ctx->cnn(), 0);
    counted.add(*counted.find("7501"), 8, false);
    counted.add(*counted.find("7502"), 3, false);
    counted.lines()[0].Motivo = "Merma";
    EXPECT_EQ(counted.total(), -240);
    const qint64 saldo = applyCount(ctx->cnn(), counted, "Principal", true, stamp());
    EXPECT_EQ(stock(7501), 8);
    EXPECT_EQ(stock(7502), 3);
    // Only the line with a difference is adjusted; ExAct counts every store.
    EXPECT_EQ(adjustments(), QStringList{QStringLiteral("7501|-2|Ajuste por Inventario Físico|9|%1|120").arg(saldo)});
    EXPECT_EQ(scalar("select Fecha from tbl_app_saldosinventariofisico where Id = :id", {{"id", saldo}}).toDateTime(),
              clock.now());
    EXPECT_EQ(scalar("select Total from tbl_app_saldosinventariofisico").toDouble(), -240);
    // Unlike the adjustments, the count document also keeps the line whose difference is zero.
    QSqlQuery lines = ctx->cnn().exec(
        "select Codigo, Cantidad, Existencia, Diferencia, Total, Motivo, CBarras "
        "from tbl_app_kardexinventariofisico order by Id");
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.value(3).toDouble(), -2);
    EXPECT_EQ(lines.value(4).toDouble(), -240);
    EXPECT_EQ(lines.value(5).toString(), "Merma");
    EXPECT_EQ(lines.value(6).toString(), "750100");
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.value(3).toDouble(), 0);

    // The printed sheet.
    const QString sheet = pdfText(
        StockDocuments(*ctx).document(StockDocuments::kCountSheet, StockDocuments(*ctx).countSheet(saldo)));
    EXPECT_TRUE(sheet.contains("Inventario Físico")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("Caja de jugos"));
}

TEST_P(StockMovesTest, WithoutAutomaticAdjustmentsOnlyTheDocumentIsWritten) {
    StockCount counted(ctx->cnn(), 0);
    counted.add(*counted.find("7501"), 8, false);
    applyCount(ctx->cnn(), counted, "Principal", false, stamp());
    // The counted 8 is recorded in the document, but the stock stays at 10.
    EXPECT_EQ(stock(7501), 10);
    EXPECT_TRUE(adjustments().isEmpty());
    EXPECT_EQ(count("select count(*) from tbl_app_kardexinventariofisico"), 1);
}

TEST_P(StockMovesTest, WarehouseCountCreatesTheMissingRowWithoutCost) {
    StockCount counted(ctx->cnn(), 2);
    const std::optional<CountedProduct> jugo = counted.find("JG-1");
    ASSERT_TRUE(jugo);
    // The count compares against the warehouse's own stock, which is 0 without a row, and not
    // against the 3 in the main store.
    EXPECT_EQ(jugo->Existencia, 0);
    counted.add(*jugo, 4, false);
    const qint64 saldo = applyCount(ctx->cnn(), counted, "Patio", true, stamp());
    EXPECT_EQ(stock(7502, 2), 4);
    EXPECT_EQ(stock(7502), 3);
    // ExAct is 3 in the main store plus 4 in Patio. The cost is null here, whereas a main store
    // count writes it.
    EXPECT_EQ(adjustments(), QStringList{QStringLiteral("7502|4|Ajuste por Inventario Físico|7|%1|-").arg(saldo)});
    EXPECT_EQ(scalar("select Almacen from tbl_app_saldosinventariofisico").toString(), "Patio");
}

TEST_P(StockMovesTest, ACountThatFailsPartWayLeavesNothing) {
    // Both lines differ from stock, so the adjustment for 7501 would remain if the writes were not
    // undone together.
    refuseInserts("tbl_app_kardexinventariofisico", "new.Codigo = 7502");
    StockCount counted(ctx->cnn(), 0);
    counted.add(*counted.find("7501"), 8, false);
    counted.add(*counted.find("7502"), 1, false);
    EXPECT_THROW(applyCount(ctx->cnn(), counted, "Principal", true, stamp()), db::DbError);
    EXPECT_EQ(stock(7501), 10);
    EXPECT_EQ(count("select count(*) from tbl_app_saldosinventariofisico"), 0);
    EXPECT_TRUE(adjustments().isEmpty());
}

TEST_P(StockMovesTest, CountFileLines) {
    // Gives 7502 an extra barcode, so the import must also resolve codes kept in this table.
    ctx->cnn().insert("tbl_app_CodigosDeBarras", {{"Producto", 7502}, {"Codigo", "EXTRA-9"}});
    addProduct(7600, "Despensa", {{"TipoProducto", 3}});
    struct Case {
        const char* text;
        // When true, a repeated product adds to its line, so 1 and 2 become 3. When false, the
        // first quantity stays and a message is returned.
        bool repeats;
        QStringList lines;  // code=quantity
        QStringList messages;
    };
    // Refusals come in two kinds. A repeated, unknown or compound product skips its own line and
    // the rest is kept. A line without a tab or with an unreadable quantity discards the file,
    // including good lines before it. Line numbers in messages start at 1, and a third column is
    // ignored.
    const Case cases[] = {
        {"750100\t12.5\n", false, {"7501=12.5"}, {}},
        {"EXTRA-9\t2\tignored\r\n7501\t1\r\n", false, {"7502=2", "7501=1"}, {}},
        {"7501\t1\n7501\t2\n7502\t1\n", false, {"7501=1"}, {texts::kCodigoRepetidoArchivo}},
        {"7501\t1\n7501\t2\n", true, {"7501=3"}, {}},
        {"7501\t1\n12.5\n7502\t1\n", false, {}, {texts::kEstructuraArchivo.arg(2)}},
        {"7501\tdoce\n", false, {}, {texts::kCantidadArchivo.arg(1)}},
        {"9999\t1\n7600\t1\n7502\t1\n",
         false,
         {"7502=1"},
         {texts::kNoExisteProductoArchivo + "9999", texts::kCompuestoArchivo.arg("7600")}},
    };
    for (const Case& c : cases) {
        // A fresh count per case keeps lines from carrying over.
        StockCount counted(ctx->cnn(), 0);
        const QStringList refusals = counted.importText(QString::fromUtf8(c.text), c.repeats);
        QStringList lines;
        for (const CountLine& l : counted.lines()) lines << QStringLiteral("%1=%2").arg(l.product.Id).arg(l.Cantidad);
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(refusals, c.messages) << c.text;
    }
}

TEST_P(StockMovesTest, AFileWithACountRefusedAddsNothing) {
    const struct {
        const char* count;
        bool accepted;
    } cases[] = {{"-50", false},  {"nan", false},      {"NaN", false},  {"inf", false},
                 {"+inf", false}, {"infinity", false}, {"1e29", false}, {"12345678901234567890123", false},
                 {"-0.5", false}, {"0", true},         {"-0", true},    {"12.5", true},
                 {"+3", true}};
    for (const auto& c : cases) {
        StockCount counted(ctx->cnn(), 0);
        // The doubtful count is on the second line, so an empty result proves that the good first
        // line was dropped too. Zero is a valid count, even written as "-0", but negative,
        // non-finite and oversized values are not.
        const QStringList refusals = counted.importText(QString("7501\t1\n7502\t%1\n").arg(c.count), false);
        EXPECT_EQ(refusals, c.accepted ? QStringList() : QStringList{texts::kCantidadArchivo.arg(2)}) << c.count;
        EXPECT_EQ(counted.lines().size(), c.accepted ? 2 : 0) << c.count;
    }
    // A count whose value (its difference times the cost) no column holds is refused like its count.
    for (const char* valued : {"999999999999999", "8333333333344"}) {  // 1.2e17; just past 1e15 at 120
        // The value uses the difference from the stock of 10, not the raw count: (8333333333344 -
        // 10) * 120 is 1000000000000080, while one unit less would stay under 1e15.
        StockCount counted(ctx->cnn(), 0);
        EXPECT_EQ(counted.importText(QString("7501\t%1\n").arg(valued), false),
                  QStringList{texts::kCantidadArchivo.arg(1)})
            << valued;
        EXPECT_TRUE(counted.lines().isEmpty());
    }
    // Two lines whose values fit, but not their sum.
    StockCount sum(ctx->cnn(), 0);
    // The values are about 6e14 and 5e14, each under 1e15, but together about 1.1e15.
    EXPECT_EQ(sum.importText("7501\t5000000000000\n7502\t50000000000000\n", false),
              QStringList{texts::kCantidadArchivo.arg(2)});
    // Here the first line stays, unlike after an unreadable count, which empties the result.
    EXPECT_EQ(sum.lines().size(), 1);

    // Repeats that add up past what a stock holds stop there, as a repeat does.
    ctx->cnn().exec("update tbl_app_productos set Costo = 0 where Id = 7501");
    // With the cost at 0 the value limit cannot interfere, so the quantity limit alone is tested.
    StockCount counted(ctx->cnn(), 0);
    EXPECT_EQ(counted.importText("7501\t999999999999999\n7501\t1\n", true),
              QStringList{texts::kCantidadArchivo.arg(2)});
    ASSERT_EQ(counted.lines().size(), 1);
    // The repeat would reach 1e15, so it is refused and the line keeps its earlier quantity.
    EXPECT_EQ(counted.lines()[0].Cantidad, 999999999999999.0);
    // add makes its own check, so a NaN is refused even when it does not come from a file.
    EXPECT_EQ(counted.add(*counted.find("7502"), std::numeric_limits<double>::quiet_NaN(), false),
              StockCount::Added::Refused);
    EXPECT_EQ(count("select count(*) from tbl_app_saldosinventariofisico"), 0);
}

TEST_P(StockMovesTest, MissingProductsOfTheFamiliesComeCountedZero) {
    ctx->cnn().insert("Tbl_App_Familias", {{"Id", 2}, {"Nombre", "Lácteos"}});
    addProduct(7601, "Leche", {{"Familia", 2}, {"Existencia", 6}});
    addProduct(7600, "Despensa", {{"TipoProducto", 3}});
    StockCount counted(ctx->cnn(), 0);
    counted.add(*counted.find("7501"), 10, false);
    // Products already counted keep their line. The others enter with 0, so their difference is
    // their whole stock negated: -3 for 7502 and -6 for 7601. Product 7600, of TipoProducto 3, is
    // left out.
    counted.addMissing({1, 2});
    QStringList lines;
    for (const CountLine& l : counted.lines())
        lines << QStringLiteral("%1=%2/%3").arg(l.product.Id).arg(l.Cantidad).arg(l.diferencia());
    EXPECT_EQ(lines, (QStringList{"7501=10/0", "7502=0/-3", "7601=0/-6"}));
    // The two added lines have differences but no reason yet.
    EXPECT_FALSE(counted.reasonsComplete());
}

TEST_P(StockMovesTest, ParkedCapturesAddUpAndReopenAgainstTodaysStock) {
    ParkedCounts parked(ctx->cnn());
    StockCount counted(ctx->cnn(), 1);
    counted.add(*counted.find("7501"), 2, false);
    counted.lines()[0].Motivo = "Robo";
    EXPECT_FALSE(parked.exists("lunes"));
    parked.park("lunes", counted);
    // Parking under a name already in use adds to it, so 2 and 2 reopen as 4.
    parked.park("lunes", counted);
    // Spaces around the name are ignored.
    EXPECT_TRUE(parked.exists(" lunes "));
    // The stock changes after parking, which shows that the difference is worked out on reopening:
    // 4 - 1 = 3.
    setWarehouseStock(7501, 1, 1);
    const std::optional<StockCount> reopened = parked.reopen("lunes");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->almacen(), 1);
    ASSERT_EQ(reopened->lines().size(), 1);
    EXPECT_EQ(reopened->lines()[0].Cantidad, 4);
    EXPECT_EQ(reopened->lines()[0].diferencia(), 3);
    EXPECT_EQ(reopened->lines()[0].Motivo, "Robo");
    // A name that was not parked gives no value instead of an empty count.
    EXPECT_FALSE(parked.reopen("martes"));
}

TEST_P(StockMovesTest, TransferVoucherShowsItsNumberAndBothStores) {
    const TransferOutcome done =
        WarehouseTransfer(ctx->cnn()).perform({0, "Principal"}, {1, "Bodega"}, {line(7501, 5)}, stamp());
    StockDocuments docs(*ctx);
    // These checks look for phrases with single spaces, which works because pdfText collapses the
    // line breaks and runs of spaces from the page layout.
    const QString text = pdfText(docs.document(StockDocuments::kTransferVoucher, docs.transferVoucher(done.saldo)));
    EXPECT_TRUE(text.contains(QStringLiteral("Traspaso No. %1").arg(done.saldo))) << text.toStdString();
    EXPECT_TRUE(text.contains("Caja de jugos"));
    EXPECT_TRUE(text.contains("Origen: Principal")) << text.toStdString();
    EXPECT_TRUE(text.contains("Destino: Bodega")) << text.toStdString();
}

MORVA_ON_BOTH_ENGINES(StockMovesTest);

}  // namespace
}  // namespace morva::goods::test
