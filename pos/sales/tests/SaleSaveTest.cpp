/*
 * Saves sales through SaleSave and reads back the tables, the stock, the cart and the messages
 * shown to the cashier. The tests build a SaleInput from cart lines, set the payment on it and
 * pass it to the save, whose result tells whether the sale was stored. A sale is stored whole or
 * not at all, so the refusal tests check that header, lines, running cash and note number are as
 * before. With a top-up line the order matters too: what can be refused beforehand has to be
 * refused before the top-up is sent, because the provider's answer outlives a failed sale.
 */
#include <QSqlQuery>

#include "pos/domain/StockChange.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "pos/sales/tests/SaleSaveFixture.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"

namespace morva::sales::test {
namespace {

TEST_P(SaleSaveTest, CashSaleStoresHeaderLinesStockRunningCashAndQueue) {
    const SaleInput sale = cashSale(300);
    const SaleSaveResult result = save(sale);

    ASSERT_TRUE(result.saved) << messages.texts.join("\n").toStdString();
    EXPECT_EQ(result.nota, 1001);
    // The counter holds the next free number, not the last one used: this sale takes 1001 and
    // leaves 1002.
    EXPECT_EQ(number("SELECT Notas FROM tbl_app_consecutivos"), 1002);
    QSqlQuery h = db().exec(
        "SELECT Total, Efectivo, EfectivoPagado, Cambio, SubTotal, TotalIVA, TotalIEPS, Tipo, "
        "MetodoPago, Factura, Credito, Usuario FROM tbl_app_saldos WHERE Id = 1001");
    ASSERT_TRUE(h.next());
    // Two units at 100 and three at 10 make the subtotal of 230. The second product carries 8 %
    // IEPS, 30 x 0.08 = 2.40, and 16 % IVA is charged on top of it: 200 x 0.16 + 32.40 x 0.16 =
    // 37.184, stored as 37.18. The sum is 230 + 2.40 + 37.18 = 269.58.
    EXPECT_DOUBLE_EQ(h.value(0).toDouble(), 269.58);
    EXPECT_DOUBLE_EQ(h.value(1).toDouble(), 300);
    // Cash handed over and cash kept are stored apart: of the 300 received, 269.58 stays and 30.42
    // goes back as change.
    EXPECT_DOUBLE_EQ(h.value(2).toDouble(), 269.58);
    EXPECT_DOUBLE_EQ(h.value(3).toDouble(), 30.42);
    EXPECT_DOUBLE_EQ(h.value(4).toDouble(), 230.00);
    EXPECT_DOUBLE_EQ(h.value(5).toDouble(), 37.18);
    EXPECT_DOUBLE_EQ(h.value(6).toDouble(), 2.40);
    EXPECT_EQ(h.value(7).toString(), "Venta");
    EXPECT_EQ(h.value(8).toString(), "01-Efectivo");
    EXPECT_EQ(h.value(9).toString(), "0");
    EXPECT_FALSE(h.value(10).toBool());
    EXPECT_EQ(h.value(11).toInt(), 7);

    QSqlQuery k = db().exec(
        "SELECT Codigo, PrecioSIVA, Precio, ExAct, Subtotal, Costo, Unidad, Total FROM tbl_app_kardex "
        "WHERE Saldo = 1001 ORDER BY Id");
    ASSERT_TRUE(k.next());
    EXPECT_EQ(k.value(0).toInt(), 7501);
    EXPECT_DOUBLE_EQ(k.value(1).toDouble(), 100);
    EXPECT_DOUBLE_EQ(k.value(2).toDouble(), 116);
    // ExAct is the stock left after the line, 10 - 2 = 8, so it has to agree with the product's
    // own row checked further down.
    EXPECT_DOUBLE_EQ(k.value(3).toDouble(), 8);
    EXPECT_DOUBLE_EQ(k.value(4).toDouble(), 232);
    EXPECT_DOUBLE_EQ(k.value(5).toDouble(), 60);
    EXPECT_EQ(k.value(6).toString(), "Pza");
    // This column repeats the total of the whole sale on the line; the line's own amount with tax
    // is the 232 in Subtotal, 2 x 116.
    EXPECT_DOUBLE_EQ(k.value(7).toDouble(), 269.58);
    ASSERT_TRUE(k.next());
    EXPECT_EQ(k.value(0).toInt(), 7502);
    EXPECT_DOUBLE_EQ(k.value(1).toDouble(), 10);
    // The unit price is not rounded to cents: 10 x 1.08 x 1.16 = 12.528.
    EXPECT_DOUBLE_EQ(k.value(2).toDouble(), 12.528);
    EXPECT_DOUBLE_EQ(k.value(3).toDouble(), 17);
    EXPECT_FALSE(k.next());

    EXPECT_DOUBLE_EQ(stock(7501), 8);
    EXPECT_DOUBLE_EQ(stock(7502), 17);
    // The running cash grows by what stays in the drawer, not by the 300 handed over.
    EXPECT_DOUBLE_EQ(number("SELECT CantidadAcumulada FROM tbl_tmp_efectivoacumulado WHERE Usuario = 7"), 269.58);
    QSqlQuery w = db().exec("SELECT Id, Tabla, Accion, Status FROM Tbl_Web_Acciones");
    ASSERT_TRUE(w.next());
    EXPECT_EQ(w.value(0).toInt(), 1001);
    EXPECT_EQ(w.value(1).toString(), "Tbl_App_Saldos");
    EXPECT_EQ(w.value(2).toString(), "N");
    EXPECT_EQ(w.value(3).toString(), "N");

    EXPECT_EQ(result.ticket.nota, 1001);
    EXPECT_FALSE(result.ticket.credito);
    EXPECT_EQ(result.ultimaVentaTotal, "Total: $269.58");
    EXPECT_EQ(result.ultimaVentaPagado, "Pagado: $300.00");
    EXPECT_EQ(result.ultimaVentaCambio, "$30.42");
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(SaleSaveTest, NoQueueRowWithoutCloudSalesAndRunningCashGrowsPerSale) {
    settings.ConfNubeVentas = "0";
    const SaleInput sale = cashSale(300);
    ASSERT_TRUE(save(sale).saved);
    ASSERT_TRUE(save(sale).saved);
    EXPECT_EQ(count("Tbl_Web_Acciones"), 0);
    // Two sales of 269.58 add up in one row, because the second updates the user's row instead of
    // inserting another.
    EXPECT_DOUBLE_EQ(number("SELECT CantidadAcumulada FROM tbl_tmp_efectivoacumulado WHERE Usuario = 7"), 539.16);
    EXPECT_EQ(count("tbl_tmp_efectivoacumulado"), 1);
    EXPECT_DOUBLE_EQ(stock(7501), 6);
}

TEST_P(SaleSaveTest, FailureOnTheSecondLineStoresNothingAndKeepsTheCart) {
    failSecondLine();
    const SaleInput sale = cashSale(300);
    // One SaleSave object serves both attempts, so a failed save must leave nothing in it that
    // spoils the next.
    SaleSave saver(context());
    const SaleSaveResult result = saver.GuardaVenta(sale);

    EXPECT_FALSE(result.saved);
    EXPECT_EQ(count("tbl_app_saldos"), 0);
    EXPECT_EQ(count("tbl_app_kardex"), 0);
    EXPECT_EQ(count("Tbl_Web_Acciones"), 0);
    EXPECT_EQ(count("tbl_tmp_efectivoacumulado"), 0);
    EXPECT_DOUBLE_EQ(stock(7501), 10);
    EXPECT_DOUBLE_EQ(stock(7502), 20);
    // The note number goes back with the rest, so the failed sale leaves no gap and the retry gets
    // 1001.
    EXPECT_EQ(number("SELECT Notas FROM tbl_app_consecutivos"), 1001);
    EXPECT_EQ(cart().grid.lineCount(), 2);
    ASSERT_EQ(messages.texts.size(), 2);
    // The general message with its code comes first, then a second one that carries the text of
    // the failed write.
    EXPECT_EQ(messages.texts[0], texts::kSaveError + "4346");
    EXPECT_TRUE(messages.texts[1].startsWith("DbError" + texts::kSaveErrorDetail));
    EXPECT_TRUE(messages.texts[1].contains("disco lleno"));

    // The cashier saves the same sale again once the fault is gone.
    db().exec("DROP TRIGGER fail_second_line" + QString(engine() == db::Engine::SQLite ? "" : " ON tbl_app_kardex"));
    // A stock of 8 and two lines after this second attempt prove that the first left nothing
    // behind; a half-stored sale would give 6 or a third line.
    const SaleSaveResult retried = saver.GuardaVenta(sale);
    ASSERT_TRUE(retried.saved);
    EXPECT_EQ(retried.nota, 1001);
    EXPECT_EQ(count("tbl_app_kardex"), 2);
    EXPECT_DOUBLE_EQ(stock(7501), 8);
}

// A sale reaching the save with figures no column holds (a line edited or
// loaded past the limit, a total or a payment typed so) stores nothing of
// it and says which figure is at fault, on both engines.
TEST_P(SaleSaveTest, FiguresPastTheLimitStoreNothing) {
    // The limit lies between 999999999999999, which passes as a quantity, and 1e15, which is
    // refused as cash. Two factors can fit and their product still fail, as 10000000 x 10000000000
    // = 1e17. The stock case passes the line check because its price is 0, then fails on -10 -
    // 999999999999999. An empty refusal marks the case that must be saved; it has to stay last,
    // since the others expect empty tables.
    const struct {
        const char* cantidad;  // line 1's quantity
        const char* precio;    // line 1's base price
        double total;
        double efectivo;
        double dolares;
        double stock;  // 7501's stock before the save
        QString refusal;
    } cases[] = {
        {"99999999999999999999", "100", 269.58, 300, 0, 10, texts::kLineaFueraDeLimite.arg(1)},
        {"1234567890123456", "100", 269.58, 300, 0, 10, texts::kLineaFueraDeLimite.arg(1)},
        {"99999999999999.99", "99999999999999.99", 269.58, 300, 0, 10, texts::kLineaFueraDeLimite.arg(1)},
        {"10000000", "10000000000", 269.58, 300, 0, 10, texts::kLineaFueraDeLimite.arg(1)},
        {"2", "1e20", 269.58, 300, 0, 10, texts::kLineaFueraDeLimite.arg(1)},
        {"2", "100", 1e20, 300, 0, 10, texts::kTotalFueraDeLimite},
        {"2", "100", 269.58, 1e15, 0, 10, texts::kTotalFueraDeLimite},
        {"2", "100", 269.58, 300, 1e14, 10, texts::kTotalFueraDeLimite},  // 2e15 pesos
        {"999999999999999", "0", 269.58, 300, 0, -10, domain::StockOutOfRange(7501).message()},
        {"0.5", "100", 269.58, 300, 0, 10, QString()},
    };
    // At this rate 1e14 dollars are within the limit as typed but not once they are converted.
    settings.ConfTipoCambio = 20;
    settings.ConfInventarios = 1;  // the cart lets a stock below zero through
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cantidad) + " x " + c.precio);
        db().exec("UPDATE tbl_app_productos SET Existencia = :e WHERE Id = 7501", {{"e", c.stock}});
        messages.texts.clear();
        // cashSale fills the cart, so without this its lines would pile up on those of the case
        // before.
        cart().clearSale();
        SaleInput sale = cashSale(300);
        // The figures are written straight into the grid of the finished sale, so they reach the
        // save without passing through product entry.
        sale.grid.setCell(1, ColCantidad, c.cantidad);
        sale.grid.setCell(1, ColPrecioBase, c.precio);
        sale.Total = c.total;
        sale.tender.efectivo = c.efectivo;
        sale.tender.dolares = c.dolares;
        const SaleSaveResult result = save(sale);
        EXPECT_EQ(result.saved, c.refusal.isEmpty());
        if (!result.saved) {
            // Comparing the whole list also proves that one refusal gives exactly one message.
            EXPECT_EQ(messages.texts, QStringList{c.refusal});
            EXPECT_EQ(count("tbl_app_saldos"), 0);
            EXPECT_EQ(count("tbl_app_kardex"), 0);
            EXPECT_EQ(count("tbl_tmp_efectivoacumulado"), 0);
            EXPECT_EQ(number("SELECT Notas FROM tbl_app_consecutivos"), 1001);
            EXPECT_DOUBLE_EQ(stock(7501), c.stock);
            EXPECT_DOUBLE_EQ(stock(7502), 20);
        } else {
            EXPECT_DOUBLE_EQ(stock(7501), 9.5);
            EXPECT_DOUBLE_EQ(number("SELECT Cantidad FROM tbl_app_kardex WHERE Codigo = 7501"), 0.5);
        }
    }
}

TEST_P(SaleSaveTest, KitLowersItsComponents) {
    addProduct({31, "31", 5, {{"Existencia", 50}, {"Costo", 2}}});
    addProduct({32, "32", 5, {{"Existencia", 50}, {"Costo", 7}}});
    addProduct({30, "30", 40, {{"TipoProducto", 3}, {"Existencia", 9}}});
    db().insert("tbl_app_componentes", {{"Producto", 30}, {"Componente", 31}, {"Cantidad", 3}});
    db().insert("tbl_app_componentes", {{"Producto", 30}, {"Componente", 32}, {"Cantidad", 1}});
    enter("2*30");
    SaleInput sale = saleInputFrom(cart());
    sale.tender.efectivo = 100;
    sale.cambio = 100 - sale.Total;
    ASSERT_TRUE(save(sale).saved);
    // Two kits take 2 x 3 = 6 units of product 31 and 2 x 1 = 2 of product 32, while the kit's own
    // stock of 9 is left alone.
    EXPECT_DOUBLE_EQ(stock(31), 44);
    EXPECT_DOUBLE_EQ(stock(32), 48);
    EXPECT_DOUBLE_EQ(stock(30), 9);
    // This query and the next name no note, so they must run before the second save adds another
    // line.
    EXPECT_DOUBLE_EQ(number("SELECT Costo FROM tbl_app_kardex"), 13);  // 3 x 2 + 1 x 7
    // 44 is the new stock of product 31, which means that 32 is lowered before it.
    EXPECT_DOUBLE_EQ(number("SELECT ExAct FROM tbl_app_kardex"), 44);  // the component changed last

    // In a warehouse the components' warehouse rows change, created when missing.
    sale.almacen = 2;
    ASSERT_TRUE(save(sale).saved);
    // A missing warehouse row starts from zero, so the same two kits leave 0 - 6 = -6 and 0 - 2 =
    // -2. The general stock of 31 stays at 44, because a warehouse sale lowers the warehouse's row
    // instead.
    EXPECT_DOUBLE_EQ(number("SELECT Existencia FROM tbl_app_existencias WHERE Producto = 31 AND Almacen = 2"), -6);
    EXPECT_DOUBLE_EQ(number("SELECT Existencia FROM tbl_app_existencias WHERE Producto = 32 AND Almacen = 2"), -2);
    EXPECT_DOUBLE_EQ(stock(31), 44);
}

TEST_P(SaleSaveTest, SpecialLinesNeverTouchStock) {
    // With a warehouse chosen, ordinary stock changes would create the missing warehouse rows, as
    // in the kit test, so an empty tbl_app_existencias shows that these lines skip stock
    // altogether.
    cart().warehouseTicked = true;
    cart().warehouseId = 2;
    for (const char* code : {"0", "00", "000", "-1"}) {
        SaleRow row;
        row[ColCantidad] = "1";
        row[ColProducto] = QStringLiteral("Especial %1").arg(code);
        row[ColPrecioBase] = "10";
        row[ColId] = code;
        row[ColDescuento] = "0";
        cart().grid.append(row);
    }
    // Rows appended directly to the grid are not yet in the totals, so the sum has to be refreshed
    // before saleInputFrom reads it.
    cart().ActualizaSuma();
    SaleInput sale = saleInputFrom(cart());
    sale.tender.efectivo = 100;
    sale.cambio = 100 - sale.Total;
    ASSERT_TRUE(save(sale).saved) << messages.texts.join("\n").toStdString();
    EXPECT_EQ(count("tbl_app_kardex"), 4);
    EXPECT_EQ(count("tbl_app_existencias"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(ExAct) FROM tbl_app_kardex"), 0);
    // The codes are stored as numbers: "0", "00" and "000" become 0, and "-1" stays -1.
    EXPECT_EQ(number("SELECT MIN(Codigo) FROM tbl_app_kardex"), -1);
    EXPECT_EQ(number("SELECT MAX(Codigo) FROM tbl_app_kardex"), 0);
}

TEST_P(SaleSaveTest, StockIsStoredToFourDecimalsAndInactiveProductsKeepTheirs) {
    db().exec("UPDATE tbl_app_productos SET TipoProducto = 2 WHERE Id = 7501");
    enter("0.33333*7501");
    enter("7502");
    // The product turns inactive after its line is in the cart, so the save has to go by its state
    // at saving time.
    db().exec("UPDATE tbl_app_productos SET Inactivo = :yes WHERE Id = 7502", {{"yes", true}});
    SaleInput sale = saleInputFrom(cart());
    sale.tender.efectivo = 100;
    sale.cambio = 100 - sale.Total;
    ASSERT_TRUE(save(sale).saved) << messages.texts.join("\n").toStdString();
    // 10 - 0.33333 = 9.66667, which is kept as 9.6667.
    EXPECT_DOUBLE_EQ(stock(7501), 9.6667);
    EXPECT_DOUBLE_EQ(stock(7502), 20);
}

class TopUpSaleTest : public SaleSaveTest {
protected:
    SaleInput topUpSale() {
        db().insert("Tbl_Rec_Movimientos", {{"Id", 901}, {"Status", "Capturada"}, {"Usuario", 7}, {"Monto", 50}});
        enter("7501");
        SaleRow row;
        row[ColCantidad] = "1";
        row[ColProducto] = "Recarga  ******123";
        // With 16 % tax the price comes to 50.00, the amount of movement 901.
        row[ColPrecioBase] = "43.1034";
        row[ColId] = "-1";
        row[ColDescuento] = "0";
        row[ColMovimiento] = "901";
        cart().grid.append(row);
        cart().ActualizaSuma();
        SaleInput sale = saleInputFrom(cart());
        sale.tender.efectivo = 200;
        sale.cambio = 200 - sale.Total;
        return sale;
    }
};

TEST_P(TopUpSaleTest, ApprovedTopUpIsLinkedToTheNote) {
    const SaleSaveResult result = save(topUpSale());
    ASSERT_TRUE(result.saved) << messages.texts.join("\n").toStdString();
    EXPECT_EQ(afterSales.sent, QList<int>{901});
    EXPECT_EQ(result.ticket.mensajeRPM, "Folio 7781 Autorización A-55 Recarga exitosa");
    // The link is stored in both directions: the movement gets the note number, and the sale line
    // gets the movement.
    EXPECT_EQ(number("SELECT Nota FROM Tbl_Rec_Movimientos WHERE Id = 901"), 1001);
    EXPECT_EQ(number("SELECT Movimiento FROM tbl_app_kardex WHERE Codigo = -1"), 901);
    // The cost of a top-up line equals its price, so the line shows no profit.
    EXPECT_DOUBLE_EQ(number("SELECT Costo FROM tbl_app_kardex WHERE Codigo = -1"),
                     number("SELECT Precio FROM tbl_app_kardex WHERE Codigo = -1"));
}

TEST_P(TopUpSaleTest, RefusedTopUpStoresNothing) {
    afterSales.answer.ResponseCode = "130";
    const SaleSaveResult result = save(topUpSale());
    EXPECT_FALSE(result.saved);
    // A refusal is an ordinary answer from the provider, so there is this one message and not the
    // pair that a failed write gives.
    EXPECT_EQ(messages.texts, QStringList{texts::kTopUpRefused});
    EXPECT_EQ(count("tbl_app_saldos"), 0);
    EXPECT_EQ(count("tbl_app_kardex"), 0);
    EXPECT_EQ(count("tbl_tmp_efectivoacumulado"), 0);
    EXPECT_EQ(count("Tbl_Web_Acciones"), 0);
    EXPECT_EQ(number("SELECT Notas FROM tbl_app_consecutivos"), 1001);
    EXPECT_DOUBLE_EQ(stock(7501), 10);
}

TEST_P(TopUpSaleTest, ApprovedTopUpThenFailedSaveSaysSoPlainly) {
    // The fault is planted only once the provider has answered. If it were there earlier, the sale
    // would stop before sending, as in the last case of the next test.
    afterSales.afterAnswer = [&] { failSecondLine(); };
    const SaleSaveResult result = save(topUpSale());
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(count("tbl_app_saldos"), 0);
    // The usual pair for a failed write comes first; the third message tells that the top-up went
    // through although the sale did not.
    ASSERT_EQ(messages.texts.size(), 3);
    EXPECT_EQ(messages.texts[2], texts::kTopUpKeptSaleLost.arg("Folio 7781 Autorización A-55 Recarga exitosa"));
    EXPECT_EQ(count("Tbl_Rec_Respuestas"), 1);  // the provider's answer stays
    // The movement's new status also outlives the rollback of the sale.
    EXPECT_EQ(db().scalar("SELECT Status FROM Tbl_Rec_Movimientos WHERE Id = 901").toString(), "Aplicada");
}

// Whatever the save would refuse, its own checks, a service's, the database
// layer's guard or a failing write, stops the sale before the top-up is sent.
TEST_P(TopUpSaleTest, WhatTheSaveWouldRefuseStopsItBeforeTheTopUpIsSent) {
    // `spoil` damages a finished sale or the data beneath it, and `said` holds the exact messages
    // expected; left empty, only the first message is compared. The stock case reaches
    // -999999999999999 - 1 = -1e15, and in the debt case the open balance fits until this sale is
    // added.
    const struct {
        const char* what;
        std::function<void(SaleInput&)> spoil;
        QStringList said;
    } cases[] = {
        {"stock past the limit",
         [&](SaleInput& sale) {
             db().exec("UPDATE tbl_app_productos SET Existencia = -999999999999999 WHERE Id = 7501");
             sale.grid.setCell(1, ColCantidad, "1");
         },
         {domain::StockOutOfRange(7501).message()}},
        {"open debt past the limit",
         [&](SaleInput& sale) {
             db().insert("tbl_app_credito", {{"cliente", 5}, {"saldo", 999999999999999.0}, {"pagado", false}});
             sale.credito = true;
             sale.Cliente = 5;
             sale.tender.efectivo = 0;
             sale.cambio = -sale.Total;
         },
         {texts::kTotalFueraDeLimite}},
        {"a figure only the database layer checks",
         [](SaleInput& sale) { sale.descuentoGeneral = 1e20; },
         {db::kBoundOutOfRange}},
        {"a failing write", [&](SaleInput&) { failSecondLine(); }, {}},  // last: it stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // topUpSale inserts movement 901 with a fixed Id, so the one from the case before must be
        // deleted first. The debt and the stock are reset for the same reason: each case must fail
        // by its own fault.
        db().exec("DELETE FROM Tbl_Rec_Movimientos");
        db().exec("DELETE FROM tbl_app_credito");
        db().exec("UPDATE tbl_app_productos SET Existencia = 10 WHERE Id = 7501");
        messages.texts.clear();
        afterSales.sent.clear();
        cart().clearSale();
        SaleInput sale = topUpSale();
        c.spoil(sale);
        // Read after `spoil`, because the first case sets a stock of its own.
        const double stockBefore = stock(7501);

        EXPECT_FALSE(save(sale).saved);
        EXPECT_TRUE(afterSales.sent.isEmpty());
        if (!c.said.isEmpty()) EXPECT_EQ(messages.texts, c.said);
        else EXPECT_EQ(messages.texts.value(0), texts::kSaveError + "4346");
        // Nothing was sent, so no message may speak of a top-up or service payment.
        EXPECT_TRUE(messages.texts.filter("La recarga o pago de servicio").isEmpty());
        EXPECT_EQ(db().scalar("SELECT Status FROM Tbl_Rec_Movimientos WHERE Id = 901").toString(), "Capturada");
        EXPECT_EQ(count("tbl_app_saldos"), 0);
        EXPECT_EQ(count("tbl_app_kardex"), 0);
        EXPECT_EQ(count("tbl_tmp_efectivoacumulado"), 0);
        EXPECT_EQ(number("SELECT Notas FROM tbl_app_consecutivos"), 1001);
        EXPECT_DOUBLE_EQ(stock(7501), stockBefore);
    }
}

// TEST_P bodies run only when their suite is instantiated, so a new fixture class in this file
// needs a line of its own here.
MORVA_ON_BOTH_ENGINES(SaleSaveTest);
MORVA_ON_BOTH_ENGINES(TopUpSaleTest);

}  // namespace
}  // namespace morva::sales::test
