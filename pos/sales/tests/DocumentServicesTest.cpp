// The documents the sales screen makes of its lines, without the screen:
// layaways, remissions, branch transfers and work-order concepts.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "TestPaths.h"
#include "pos/devices/testing/RecordingSink.h"
#include "pos/sales/documents/DocumentTickets.h"
#include "pos/sales/documents/Layaways.h"
#include "pos/sales/documents/Remissions.h"
#include "pos/sales/documents/Transfers.h"
#include "pos/sales/documents/WorkOrders.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "pos/sales/tests/FailingInserts.h"
#include "pos/sales/tests/SaleSaveFixture.h"
#include "reporting/PdfOutput.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"
#include "tests/support/Race.h"

namespace morva::sales::test {
namespace {

using devices::test::RecordingSink;

// Fixture for documents built from a SaleInput. Tests fill the cart, take a SaleInput from it,
// hand that to one of the document services and then read the tables directly. Amounts mostly
// follow from one product: 7501 costs 100 before tax and 116 with it, or 90 and 104.4 after a 10%
// discount, and starts with 10 in stock.
class DocumentServicesTest : public SaleSaveTest {
protected:
    // Customer 40 is the one the tests put on their documents, and the receipt test expects this
    // name.
    void SetUpWithDatabase() override {
        SaleSaveTest::SetUpWithDatabase();
        db().insert("tbl_app_clientes", {{"Id", 40}, {"Nombre", "Rosa Medina"}});
    }
    DocumentContext documents() { return {db(), settings, clock, 7}; }
    // `quantity` of 7501 at $100 (taxable) with a line discount of `percent`.
    SaleInput discounted(const QString& quantity, const QString& percent) {
        enter(quantity + "*7501");
        cart().grid.setCell(1, ColDescuento, percent);
        cart().ActualizaSuma();
        return saleInputFrom(cart());
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) { return db().scalar(sql, params); }
    // A layaway of 1 x 7501 for customer 40 with a deposit of 50, stock left
    // for the pay-off; the cart then holds 2 x 7502 to add to it.
    int layawayThenTwoMore() {
        // Must be set before create, which would otherwise take the unit out of stock straight
        // away.
        settings.ConfExistenciaApartados = 1;
        SaleInput sale = discounted("1", "0");
        sale.Cliente = 40;
        sale.tender.efectivo = 50;
        // 50 - 116 = -66: a negative change is what the customer still owes.
        sale.cambio = 50 - sale.Total;
        const int id = Layaways(documents()).create(sale, QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
        // Without this the first 7501 would be in the cart again and be added to the layaway a
        // second time.
        cart().clearSale();
        enter("2*7502");
        return id;
    }
};

TEST_P(DocumentServicesTest, LayawayStoresDiscountedLinesItsDepositAndTakesStock) {
    SaleInput sale = discounted("1", "10");
    sale.Cliente = 40;
    sale.tender.efectivo = 30;
    sale.tender.monedero = 20;
    // The deposit is 30 in cash plus 20 from the e-wallet, and 50 - 104.4 leaves -54.4 owing.
    sale.cambio = 50 - sale.Total;
    const int id = Layaways(documents()).create(sale, std::nullopt);

    EXPECT_DOUBLE_EQ(number("SELECT PrecioSIVA FROM tbl_app_kardexapartados WHERE Saldo = :id", {{"id", id}}), 90);
    EXPECT_DOUBLE_EQ(number("SELECT Precio FROM tbl_app_kardexapartados WHERE Saldo = :id", {{"id", id}}), 104.4);
    EXPECT_DOUBLE_EQ(number("SELECT Subtotal FROM tbl_app_kardexapartados WHERE Saldo = :id", {{"id", id}}), 104.4);
    // Despite its name this column holds the line total before tax, while Subtotal holds it with
    // tax.
    EXPECT_DOUBLE_EQ(number("SELECT SubTotalIVA FROM tbl_app_kardexapartados WHERE Saldo = :id", {{"id", id}}), 90);
    // ExAct records the stock left after the movement: 10 - 1 = 9.
    EXPECT_DOUBLE_EQ(number("SELECT ExAct FROM tbl_app_kardexapartados WHERE Saldo = :id", {{"id", id}}), 9);
    EXPECT_DOUBLE_EQ(stock(7501), 9);
    // The e-wallet part of the deposit is kept in Cheque, on the header and on the deposit.
    EXPECT_DOUBLE_EQ(number("SELECT Total FROM tbl_app_saldospagosapartados WHERE Apartado = :id", {{"id", id}}), 50);
    EXPECT_DOUBLE_EQ(number("SELECT Cheque FROM tbl_app_saldospagosapartados WHERE Apartado = :id", {{"id", id}}), 20);
    EXPECT_DOUBLE_EQ(number("SELECT Cheque FROM tbl_app_saldosapartados WHERE Id = :id", {{"id", id}}), 20);
    EXPECT_DOUBLE_EQ(number("SELECT Abonado FROM tbl_app_saldosapartados WHERE Id = :id", {{"id", id}}), 50);
    EXPECT_DOUBLE_EQ(number("SELECT Cambio FROM tbl_app_saldosapartados WHERE Id = :id", {{"id", id}}), -54.4);
    // Without the due-date dialog there is no due date.
    EXPECT_TRUE(value("SELECT FechaVencimiento FROM tbl_app_saldosapartados WHERE Id = :id", {{"id", id}}).isNull());
}

TEST_P(DocumentServicesTest, LayawayReceiptReadsTheLayawayNotASaleNote) {
    SaleInput sale = discounted("1", "0");
    sale.Cliente = 40;
    sale.tender.dolares = 2;
    sale.tender.monedero = 20;
    // The percentage and its text agree: 5% of 116 is 5.80. The receipt field checked below
    // carries the percentage.
    sale.descuentoGeneral = 5;
    sale.infoDescuento = "-$5.80";
    const int id = Layaways(documents()).create(sale, std::nullopt);
    // A sale note of the same number holds other amounts.
    db().insert("tbl_app_saldos", {{"Id", id},
                                   {"Dolares", 99},
                                   {"Descuento", 50},
                                   {"Monedero", 77},
                                   {"SaldoAnterior", 500},
                                   {"SaldoActual", 600}});
    RecordingSink sink;
    const TicketContext context{db(),
                                settings,
                                messages,
                                clock,
                                sink,
                                testDb().folder(),
                                7,
                                QStringLiteral("Cajero"),
                                QStringLiteral(MORVA_SOURCE_DIR "/templates")};
    // Each amount checked below differs from the one in the sale note, so a lookup in the wrong
    // table shows up as a wrong number.
    const report::ReportData data = layawayReceiptData(context, id);
    const report::DataSet* lines = data.dataSet("Fdata");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->rowCount(), 1);
    const auto field = [&](const char* name) { return lines->value(0, lines->fieldIndex(name)).toDouble(); };
    EXPECT_DOUBLE_EQ(field("Dolares"), 2);
    EXPECT_DOUBLE_EQ(field("Descuento"), 5);
    EXPECT_DOUBLE_EQ(field("PagoMonedero"), 20);
    // The layaway sets no previous or current balance, so both print as 0 and not as the note's
    // 500 and 600.
    EXPECT_DOUBLE_EQ(field("SaldoAnt"), 0);
    EXPECT_DOUBLE_EQ(field("SaldoActual"), 0);
    // The R prefix goes before the layaway number in the barcode.
    EXPECT_EQ(lines->value(0, lines->fieldIndex("Barcode")).toString(), "R" + QString::number(id));
    EXPECT_EQ(data.variable("nombrecliente").toString(), "Rosa Medina");
}

TEST_P(DocumentServicesTest, LayawayRefusals) {
    struct Case {
        Tender tender;
        bool customer;
        QString refusal;
    };
    // A cheque is refused even beside enough cash. A missing customer gets the same message as a
    // missing deposit. Dollars alone or e-wallet money alone count as a deposit.
    const QList<Case> cases = {{{.efectivo = 50, .cheque = 1}, true, kLayawayNoCheque},
                               {{.efectivo = 50}, false, kLayawayNeedsDeposit},
                               {{}, true, kLayawayNeedsDeposit},
                               {{.dolares = 5}, true, QString()},
                               {{.monedero = 5}, true, QString()}};
    for (const Case& c : cases) EXPECT_EQ(newLayawayRefusal(c.tender, c.customer), c.refusal);
    // Goods are added without a payment, so even 1 on the card is refused, while an empty tender
    // passes.
    EXPECT_EQ(addToLayawayRefusal({.tarjeta = 1}), kLayawayAddNoAmounts);
    EXPECT_EQ(addToLayawayRefusal({}), QString());
}

TEST_P(DocumentServicesTest, AddingToALayawayRecomputesItsTotalAndIsRefusedOnceCharged) {
    const int id = layawayThenTwoMore();
    Layaways layaways(documents());
    EXPECT_EQ(layaways.addTo(id, saleInputFrom(cart())), QString());

    // The subtotal of the added line is read back instead of written out, so the check does not
    // depend on that product's price.
    const double total = 116 + number("SELECT Subtotal FROM tbl_app_kardexapartados WHERE Codigo = 7502");
    EXPECT_DOUBLE_EQ(number("SELECT Total FROM tbl_app_saldosapartados WHERE Id = :id", {{"id", id}}), total);
    // The deposit stays at 50 while the total grows, so the amount owed grows by the value of the
    // new goods.
    EXPECT_DOUBLE_EQ(number("SELECT Cambio FROM tbl_app_saldosapartados WHERE Id = :id", {{"id", id}}), 50 - total);
    // The layaway total is repeated on its lines. The old line must be updated too, otherwise only
    // the new one would match.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_kardexapartados WHERE Total = :t", {{"t", total}}).toInt(), 2);
    // Still only the original deposit: adding goods records no payment.
    EXPECT_EQ(count("tbl_app_saldospagosapartados"), 1);
    // ConfExistenciaApartados 1: no stock moves and no stock is recorded.
    EXPECT_DOUBLE_EQ(stock(7501), 10);
    EXPECT_TRUE(value("SELECT ExAct FROM tbl_app_kardexapartados WHERE Codigo = 7501").isNull());
    // Adding goods leaves the due date alone. Only the first ten characters are compared, which
    // drops the time.
    EXPECT_EQ(value("SELECT FechaVencimiento FROM tbl_app_saldosapartados").toString().left(10), "2026-12-20");

    EXPECT_EQ(layaways.find(id).Cliente, 40);
    EXPECT_EQ(layaways.find(id).refusal, QString());
    EXPECT_EQ(layaways.find(id + 1).refusal, kLayawayMissing);
    db().exec("UPDATE tbl_app_saldosapartados SET Cancelado = :c", {{"c", true}});
    EXPECT_EQ(layaways.find(id).refusal, QString());  // a cancelled layaway is not refused
    // A sale number in Factura is what marks the layaway as charged. The row is still cancelled at
    // this point, so being charged is refused even then.
    db().exec("UPDATE tbl_app_saldosapartados SET Factura = 1001");
    EXPECT_EQ(layaways.find(id).refusal, kLayawayCharged);
    // Paid off after it was found: nothing is added.
    EXPECT_EQ(layaways.addTo(id, saleInputFrom(cart())), kLayawayCharged);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_kardexapartados").toInt(), 2);
}

// Two tills add goods to one layaway at once: its total counts both.
TEST_P(DocumentServicesTest, GoodsAddedAtTwoTillsAtOnceCountInTheTotal) {
    const int id = layawayThenTwoMore();
    // Taken once before the race starts, so neither till has to touch the cart while both are
    // running.
    const SaleInput more = saleInputFrom(cart());
    // The first stops once it has summed its total, as it writes it.
    morva::test::Race race(testDb().settings(), QStringLiteral("tbl_app_saldosapartados"), QStringLiteral("UPDATE"));
    // Each till works on its own connection, as two separate transactions would. Both additions
    // must succeed; neither may be turned away because of the other.
    const auto addAt = [&](std::unique_ptr<db::Database> connection) {
        EXPECT_EQ(Layaways({*connection, settings, clock, 7}).addTo(id, more), QString());
    };
    race.run(addAt, addAt);
    const double total = number("SELECT SUM(Subtotal) FROM tbl_app_kardexapartados");
    // One line from the original layaway plus one from each till.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_app_kardexapartados").toInt(), 3);
    // If the second till summed the lines before the first had finished, the stored total would
    // lack one of the additions although its line is there.
    EXPECT_DOUBLE_EQ(number("SELECT Total FROM tbl_app_saldosapartados"), total);
    EXPECT_DOUBLE_EQ(number("SELECT Cambio FROM tbl_app_saldosapartados"), 50 - total);
}

TEST_P(DocumentServicesTest, RemissionsTakeConsecutiveNumbersAndReloadTheirLines) {
    // The counter holds the next number to hand out, not the last one used: from 15, two saves
    // return 15 and 16 and leave 17.
    db().exec("UPDATE tbl_app_consecutivos SET Remisiones = 15");
    Remissions remissions(documents());
    SaleInput sale = discounted("2", "10");
    sale.Cliente = 40;
    EXPECT_EQ(remissions.save(sale, {}), 15);
    EXPECT_EQ(remissions.save(sale, {}), 16);
    EXPECT_EQ(number("SELECT Remisiones FROM tbl_app_consecutivos"), 17);
    EXPECT_DOUBLE_EQ(stock(7501), 10);  // a remission moves no stock
    // 2 x 104.4, the discounted price with tax.
    EXPECT_DOUBLE_EQ(number("SELECT Subtotal FROM tbl_app_kardexremisiones WHERE Saldo = 15"), 208.8);
    EXPECT_DOUBLE_EQ(number("SELECT PrecioSIVA FROM tbl_app_kardexremisiones WHERE Saldo = 15"), 90);

    const std::optional<LoadedRemission> loaded = remissions.load(15);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Cliente, 40);
    ASSERT_EQ(loaded->rows.size(), 1);
    EXPECT_EQ(loaded->rows[0][ColCantidad], "2");
    // The discount is already inside the reloaded price, so the discount cell comes back as 0.
    // Returning 10 there would take it off a second time.
    EXPECT_EQ(loaded->rows[0][ColPrecioBase], "90");
    EXPECT_EQ(loaded->rows[0][ColCodigo], "7501/7501");
    EXPECT_EQ(loaded->rows[0][ColDescuento], "0");
    // An inactive remission cannot be loaded, but its number stays taken, as the next save shows.
    db().exec("UPDATE tbl_app_saldosremisiones SET Activa = :a WHERE Id = 16", {{"a", false}});
    EXPECT_FALSE(remissions.load(16));

    // A typed number already used (active or not) is refused and nothing is written.
    EXPECT_FALSE(remissions.save(sale, {.typed = 16}));
    // The two lines are those of remissions 15 and 16; the refused save added none.
    EXPECT_EQ(count("tbl_app_kardexremisiones"), 2);
    // The counter skips a number typed ahead of it.
    EXPECT_EQ(remissions.save(sale, {.typed = 17}), 17);
    EXPECT_EQ(remissions.save(sale, {}), 18);
}

TEST_P(DocumentServicesTest, ReplacingARemissionKeepsItsNumberAndFailsWhole) {
    Remissions remissions(documents());
    // Dereferencing the result is valid because 15 is still free; a number in use would give an
    // empty result.
    const int first = *remissions.save(discounted("1", "0"), {.typed = 15});
    cart().clearSale();
    enter("3*7502");
    EXPECT_EQ(remissions.save(saleInputFrom(cart()), {.replacing = first}), 15);
    // No filter is needed, since the replaced lines are gone and one row is left in the table.
    EXPECT_EQ(value("SELECT Codigo FROM tbl_app_kardexremisiones").toInt(), 7502);
    EXPECT_EQ(count("tbl_app_saldosremisiones"), 1);

    // A failure while writing the new lines keeps the old remission.
    failInsertsInto(db(), "tbl_app_kardexremisiones");
    cart().clearSale();
    enter("7501");
    // Taking out the old lines and writing the new ones must succeed or fail together. Otherwise
    // the 7502 line would be lost at this point.
    EXPECT_THROW(remissions.save(saleInputFrom(cart()), {.replacing = first}), db::DbError);
    EXPECT_EQ(value("SELECT Codigo FROM tbl_app_kardexremisiones").toInt(), 7502);
    EXPECT_EQ(count("tbl_app_saldosremisiones"), 1);
}

TEST_P(DocumentServicesTest, TransferStoresTheDiscountedPriceAndTakesStockOrNothing) {
    db().insert("tbl_app_sucursales", {{"Id", 3}, {"Sucursal", "Centro"}});
    enter("2*7501");
    db().insert("tbl_app_descuentos", {{"Id", 4}, {"Nombre", "Diez"}, {"Descuento", 10}});
    // Applied without a line number, so it is a general discount and is expected on the transfer
    // header too.
    cart().Descuento(4);
    const int id = Transfers(documents()).create(saleInputFrom(cart()), 3);
    // Precio is the price before tax here, 90, whereas a layaway line keeps 104.4 under the same
    // column name. Subtotal still includes tax: 2 x 104.4.
    EXPECT_DOUBLE_EQ(number("SELECT Precio FROM tbl_app_kardextraspasos WHERE Saldo = :id", {{"id", id}}), 90);
    EXPECT_DOUBLE_EQ(number("SELECT Subtotal FROM tbl_app_kardextraspasos WHERE Saldo = :id", {{"id", id}}), 208.8);
    EXPECT_DOUBLE_EQ(number("SELECT Descuento FROM tbl_app_saldostraspasos WHERE Id = :id", {{"id", id}}), 10);
    // The destination branch goes into Cliente on the header and into Vendedor on the lines;
    // neither holds a customer or a seller here.
    EXPECT_EQ(value("SELECT Cliente FROM tbl_app_saldostraspasos WHERE Id = :id", {{"id", id}}).toInt(), 3);
    EXPECT_EQ(value("SELECT Vendedor FROM tbl_app_kardextraspasos WHERE Saldo = :id", {{"id", id}}).toInt(), 3);
    EXPECT_EQ(value("SELECT Nombre FROM tbl_app_kardextraspasos WHERE Saldo = :id", {{"id", id}}).toString(),
              value("SELECT Nombre FROM tbl_app_productos WHERE Id = 7501").toString());
    EXPECT_DOUBLE_EQ(stock(7501), 8);
    EXPECT_DOUBLE_EQ(number("SELECT ExAct FROM tbl_app_kardextraspasos WHERE Saldo = :id", {{"id", id}}), 8);

    failInsertsInto(db(), "tbl_app_kardextraspasos");
    // The cart still holds the same goods, so a partly completed transfer would show as a second
    // header or as stock of 6.
    EXPECT_THROW(Transfers(documents()).create(saleInputFrom(cart()), 3), db::DbError);
    EXPECT_EQ(count("tbl_app_saldostraspasos"), 1);
    EXPECT_DOUBLE_EQ(stock(7501), 8);
}

TEST_P(DocumentServicesTest, AssignedConceptsTakeStockOnceWhenTheOrderSaysSo) {
    // Has to be on before assign for the concepts to take stock: 10 - 2 = 8.
    settings.ConfDescontarOrden = "1";
    db().insert("tbl_app_OrdenesDeTrabajo", {{"Id", 12}, {"Cliente", 40}, {"Status", "Abierta"}, {"Nota", 0}});
    SaleInput sale = discounted("2", "10");
    WorkOrders orders(documents());
    orders.assign(12, sale);
    EXPECT_DOUBLE_EQ(number("SELECT Descuento FROM tbl_app_OrdenesDeTrabajo_Conceptos"), 10);
    EXPECT_DOUBLE_EQ(number("SELECT Subtotal FROM tbl_app_OrdenesDeTrabajo_Conceptos"), 208.8);
    EXPECT_DOUBLE_EQ(number("SELECT Precio FROM tbl_app_OrdenesDeTrabajo_Conceptos"), 104.4);
    EXPECT_DOUBLE_EQ(number("SELECT PrecioSIVA FROM tbl_app_OrdenesDeTrabajo_Conceptos"), 90);
    EXPECT_EQ(value("SELECT Codigo FROM tbl_app_OrdenesDeTrabajo_Conceptos").toString(), "7501");
    EXPECT_DOUBLE_EQ(stock(7501), 8);

    const LoadedOrder order = orders.load(12);
    EXPECT_EQ(order.Cliente, 40);
    ASSERT_EQ(order.rows.size(), 1);
    // As with a reloaded remission, the price comes back with the discount already taken off.
    EXPECT_EQ(order.rows[0][ColPrecioBase], "90");
    EXPECT_EQ(order.rows[0][ColExistencia], "8");
    // The later sale of the order moves no stock again.
    cart().clearSale();
    // Rows are appended directly and not entered, so the totals must be recomputed before the
    // SaleInput is taken.
    for (const SaleRow& row : order.rows) cart().grid.append(row);
    cart().ActualizaSuma();
    SaleInput charge = saleInputFrom(cart());
    // The order number links this sale to goods already taken from stock. Without it the sale
    // would look like any other and take 2 more.
    charge.OrdenId = 12;
    charge.tender.efectivo = 300;
    charge.cambio = 300 - charge.Total;
    ASSERT_TRUE(save(charge).saved) << messages.texts.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(stock(7501), 8);
    // Charging the order writes the sale's number over the 0 it was created with.
    EXPECT_EQ(value("SELECT Nota FROM tbl_app_OrdenesDeTrabajo WHERE Id = 12").toInt(), 1001);
    // An unknown order gives an empty result and does not throw.
    EXPECT_TRUE(orders.load(99).rows.isEmpty());
}

// Every document made of the sale's lines refuses a line or a total no
// column holds, naming it, and stores nothing of itself.
TEST_P(DocumentServicesTest, DocumentsPastTheLimitStoreNothing) {
    // Makes work orders take stock as well, so the stock check at the end also covers them.
    settings.ConfDescontarOrden = "1";
    db().insert("Tbl_app_OrdenesDeTrabajo", {{"Id", 3}, {"Cliente", 40}});
    const std::function<void(const SaleInput&)> documentsOf[] = {
        [this](const SaleInput& sale) { Remissions(documents()).save(sale, {}); },
        [this](const SaleInput& sale) { Layaways(documents()).create(sale, std::nullopt); },
        [this](const SaleInput& sale) { Transfers(documents()).create(sale, 1); },
        [this](const SaleInput& sale) { WorkOrders(documents()).assign(3, sale); },
    };
    // The first quantity is too large by itself. The second line is too large as a product: 10^7 x
    // 10^10 = 10^17. Both keep a total of 116 so that the line is what gets refused. The last has
    // an ordinary line and only its total is out of range.
    const struct {
        const char* cantidad;
        const char* precio;
        double total;
        QString refusal;
    } cases[] = {
        {"99999999999999999999", "100", 116, texts::kLineaFueraDeLimite.arg(1)},
        {"10000000", "10000000000", 116, texts::kLineaFueraDeLimite.arg(1)},
        {"1", "100", 1e20, texts::kTotalFueraDeLimite},
    };
    // Work orders are counted by their concepts and not by their header, because order 3 exists
    // before anything is stored.
    const auto written = [this] {
        return value(
                   "SELECT (SELECT COUNT(*) FROM tbl_app_saldosremisiones) + (SELECT COUNT(*) FROM "
                   "tbl_app_saldosapartados) + (SELECT COUNT(*) FROM tbl_app_saldostraspasos) + (SELECT COUNT(*) "
                   "FROM tbl_app_OrdenesDeTrabajo_Conceptos)")
            .toInt();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cantidad);
        cart().clearSale();
        SaleInput sale = discounted("1", "0");
        sale.Cliente = 40;
        sale.tender.efectivo = 50;
        // The extreme values go into the SaleInput after it was taken from the cart, with no
        // recalculation afterwards, so Total can be set independently of the line.
        sale.grid.setCell(1, ColCantidad, c.cantidad);
        sale.grid.setCell(1, ColPrecioBase, c.precio);
        sale.Total = c.total;
        for (const auto& store : documentsOf) {
            // The message is compared as well as the type, hence a catch block. ADD_FAILURE does
            // not stop the loop, so the remaining documents are still tried.
            try {
                store(sale);
                ADD_FAILURE() << "stored";
            } catch (const db::OutOfRange& refused) {
                EXPECT_EQ(refused.message(), c.refusal);
            }
        }
        EXPECT_EQ(written(), 0);
        EXPECT_DOUBLE_EQ(stock(7501), 10);
    }
}

TEST_P(DocumentServicesTest, RemissionPrintoutCarriesItsReloadBarcode) {
    settings.ConfHImpRemision = 1;
    settings.ConfCImpRemision = 1;
    settings.ConfImpRemision = 2;
    Remissions(documents()).save(discounted("1", "0"), {.typed = 15});
    RecordingSink sink;
    const TicketContext context{db(),
                                settings,
                                messages,
                                clock,
                                sink,
                                testDb().folder(),
                                7,
                                QStringLiteral("Cajero"),
                                QStringLiteral(MORVA_SOURCE_DIR "/templates")};
    printRemission(context, 15, false);
    ASSERT_EQ(sink.printed.size(), 1u);

    QTemporaryDir dir;
    // The barcode is checked as a scanner would see it: the printout becomes a PDF, then an image
    // at 300 dpi, and is then decoded. This needs pdftoppm and zbarimg on the machine; without
    // them the output is empty and the comparison fails.
    report::writePdf(sink.printed[0].document, dir.filePath("remision.pdf"));
    // With -singlefile no page number is added to the name, so the image is exactly the pagina.png
    // read below.
    QProcess::execute("pdftoppm",
                      {"-r", "300", "-png", "-singlefile", dir.filePath("remision.pdf"), dir.filePath("pagina")});
    QProcess zbar;
    zbar.start("zbarimg", {"--quiet", dir.filePath("pagina.png")});
    zbar.waitForFinished(60000);
    // zbarimg puts the barcode type before the colon; the content is the remission number 15
    // between two pairs of R.
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), "CODE-39:RR15RR");

    // "2da. Imp." prints the narrow ticket where the full page is set.
    printRemission(context, 15, true);
    ASSERT_EQ(sink.printed.size(), 2u);
    // The sink keeps both printouts in order, so the wide page at 0 and the narrow one at 1 can be
    // compared under unchanged settings.
    EXPECT_GT(sink.printed[0].document.pages.front().width, 200);
    EXPECT_LT(sink.printed[1].document.pages.front().width, 100);
}

// TEST_P only defines the cases; they run once this line supplies their parameters.
MORVA_ON_BOTH_ENGINES(DocumentServicesTest);

}  // namespace
}  // namespace morva::sales::test
