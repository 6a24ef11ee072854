/*
 * Runs product exchanges against a test database and reads back what was stored: the exchange
 * header and its lines, the sale note that settles the difference, the stock, the note and voucher
 * numbers, and what was printed or previewed. A typical test fills an ExchangeCart with goods on
 * its Back and Out sides, queues the reply to the confirmation in messages.answers and then calls
 * exchange. Later exchanges within a test see the stock and numbers that earlier ones left.
 */
#include <gtest/gtest.h>
#include <QSqlQuery>

#include "pos/aftersales/exchange/ExchangeService.h"
#include "pos/aftersales/exchange/ExchangeTexts.h"
#include "pos/aftersales/tests/CancellationFixture.h"
#include "pos/domain/StockChange.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

namespace t = exchange_text;

class ExchangeTest : public CancellationTest {
protected:
    // The base set-up comes first because ctx and service() are used below. Notes then start at
    // 700 and vouchers at 1, the numbers the tests compare with, and the exchange shares the base
    // service's printer.
    void SetUpWithDatabase() override {
        CancellationTest::SetUpWithDatabase();
        ctx->cnn().exec("UPDATE tbl_app_consecutivos SET Notas = 700, Vales = 1");
        ctx->conf().ConfIVA = 16;
        exchange_ = std::make_unique<ExchangeService>(*ctx, service().printer());
    }
    ExchangeProduct product(qint64 id) { return *exchange_->BuscaProducto(QString::number(id)); }
    std::unique_ptr<ExchangeService> exchange_;
};

TEST_P(ExchangeTest, TheCustomerPaysTheDifference) {
    ExchangeCart cart;
    ASSERT_TRUE(cart.add(ExchangeCart::Side::Back, product(7501), "100", "1"));
    ASSERT_TRUE(cart.add(ExchangeCart::Side::Out, product(7502), "150", "1"));
    EXPECT_DOUBLE_EQ(cart.Dif(), -50);
    messages.answers = {true};
    const std::optional<StoredExchange> stored = exchange_->exchange(cart);
    ASSERT_TRUE(stored) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(messages.texts, QStringList{t::kConfirmaCambio});

    // Dif is goods back minus goods out, 100 − 150 = −50; the exchange keeps that sign, while the
    // note below charges the customer +50.
    EXPECT_DOUBLE_EQ(value("SELECT Total FROM tbl_app_saldoscambios WHERE Id = :id", {{"id", stored->cambio}}), -50);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM tbl_app_kardexcambios WHERE Codigo = 7501 AND Cantidad = 1 AND Tipo = 'Entrada' "
              "AND ExAct = 16 AND Total = -50 AND Costo = 50"),
        1);
    // Goods going out carry a negative Cantidad but a positive Subtotal, 1 × 150; ExAct is the
    // stock after the move, 4 − 1 = 3.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexcambios WHERE Codigo = 7502 AND Cantidad = -1 AND "
                    "Tipo = 'Salida' AND Subtotal = 150 AND ExAct = 3"),
              1);
    EXPECT_EQ(stored->nota, 700);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldos WHERE Id = 700 AND Total = 50 AND Efectivo = 50 AND "
                    "EfectivoPagado = 50 AND Factura = '0' AND Usuario = 5"),
              1);
    QStringList lines;
    QSqlQuery q = ctx->cnn().exec("SELECT Codigo, Nombre, Precio FROM tbl_app_kardex WHERE Saldo = 700 ORDER BY Id");
    while (q.next())
        lines << QString("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    // The −50 stands on one line of its own and the products follow at price 0 under two headings,
    // so the goods are not charged a second time.
    EXPECT_EQ(lines, (QStringList{"888888 Cambios de Mercancía -50", "0 Productos a Cambiar 0", "7501 Jabón 0",
                                  "0 Productos que se llevo el cliente 0", "7502 Cloro 0"}));
    EXPECT_DOUBLE_EQ(stock(7501), 11);
    EXPECT_DOUBLE_EQ(stock(7502), 3);
    EXPECT_EQ(count("SELECT Notas FROM tbl_app_consecutivos"), 701);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Web_Acciones WHERE Id = 700 AND Accion = 'N'"), 1);
    EXPECT_FALSE(stored->vale);
    EXPECT_EQ(count("SELECT Vales FROM tbl_app_consecutivos"), 1);
    EXPECT_EQ(sink.printed.size(), 1u);
    EXPECT_TRUE(sink.previewed.empty());
    const report::ReportData ticket = exchange_->ticket(stored->cambio);
    EXPECT_EQ(ticket.dataSet("Fdata")->rowCount(), 2);
}

// The store owes the customer: a voucher only with ConfValeCambio "1".
TEST_P(ExchangeTest, TheStoreGivesAVoucher) {
    // Both passes share the database but not the preview list, which is cleared so that it counts
    // one pass's voucher. Dif is 150 − 100 = 50, so the note's Total is −50 either way.
    for (const QString& conf : {QString("0"), QString("1")}) {
        SCOPED_TRACE(conf.toStdString());
        ctx->conf().ConfValeCambio = conf;
        sink.previewed.clear();
        ExchangeCart cart;
        cart.add(ExchangeCart::Side::Back, product(7502), "150", "1");
        cart.add(ExchangeCart::Side::Out, product(7501), "100", "1");
        messages.answers = {true};
        const std::optional<StoredExchange> stored = exchange_->exchange(cart);
        ASSERT_TRUE(stored);
        EXPECT_DOUBLE_EQ(value("SELECT Total FROM tbl_app_saldos WHERE Id = :id", {{"id", stored->nota}}), -50);
        EXPECT_EQ(stored->vale.has_value(), conf == "1");
        EXPECT_EQ(sink.previewed.size(), conf == "1" ? 1u : 0u);
    }
    // Only the second pass takes a voucher number, so 1 becomes 2.
    EXPECT_EQ(count("SELECT Vales FROM tbl_app_consecutivos"), 2);
}

// A kit coming back raises its components; a service moves nothing.
TEST_P(ExchangeTest, KitsMoveThroughTheirComponents) {
    ExchangeCart cart;
    cart.add(ExchangeCart::Side::Back, product(8000), "200", "2");
    cart.add(ExchangeCart::Side::Out, product(9000), "50", "1");
    messages.answers = {true};
    ASSERT_TRUE(exchange_->exchange(cart));
    EXPECT_DOUBLE_EQ(stock(8100), 28);
    EXPECT_DOUBLE_EQ(stock(8200), 5);
    EXPECT_DOUBLE_EQ(stock(8000), 0);
    EXPECT_DOUBLE_EQ(stock(9000), 0);
    EXPECT_DOUBLE_EQ(value("SELECT ExAct FROM tbl_app_kardexcambios WHERE Codigo = 8000"), 0);
}

// Two ways to store nothing, in an order that matters: the declined confirmation comes first,
// because the block put in by failInserts stays in the database and would hide the reason for a
// later failure.
TEST_P(ExchangeTest, NoOrAFailureStoresNothing) {
    ExchangeCart cart;
    cart.add(ExchangeCart::Side::Back, product(7501), "100", "1");
    messages.answers = {false};
    EXPECT_FALSE(exchange_->exchange(cart));
    failInserts("tbl_app_kardex");
    messages.answers = {true};
    EXPECT_FALSE(exchange_->exchange(cart));
    EXPECT_TRUE(messages.texts.last().startsWith("No se pudo guardar el cambio"));
    // The failing insert is on the note's lines, so a header or counter written before it must
    // have been undone too: both tables are empty, the next note is still 700 and the stock still
    // 10.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscambios"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldos"), 0);
    EXPECT_EQ(count("SELECT Notas FROM tbl_app_consecutivos"), 700);
    EXPECT_DOUBLE_EQ(stock(7501), 10);
    EXPECT_TRUE(sink.printed.empty());
}

TEST_P(ExchangeTest, LooksProductsUpByIdOrBarcode) {
    ctx->cnn().exec("UPDATE tbl_app_productos SET CodigoDeBarras = '750100', Grabable = :g WHERE Id = 7501",
                    {{"g", true}});
    ASSERT_TRUE(exchange_->BuscaProducto("750100"));
    EXPECT_EQ(exchange_->BuscaProducto("750100")->Id, 7501);
    // With Grabable set, the price comes with the 16 percent of ConfIVA on it, 100 × 1.16 = 116;
    // 7502 comes at 100.
    EXPECT_DOUBLE_EQ(exchange_->BuscaProducto("7501")->precio, 116);
    EXPECT_DOUBLE_EQ(exchange_->BuscaProducto("7502")->precio, 100);
    EXPECT_FALSE(exchange_->BuscaProducto("nada"));
    EXPECT_FALSE(exchange_->BuscaProducto("%"));  // a code, not a pattern
    // As a LIKE pattern this would match the barcode 750100, its last character standing for the
    // 0.
    EXPECT_FALSE(exchange_->BuscaProducto("75010_"));
    ExchangeCart cart;
    EXPECT_FALSE(cart.add(ExchangeCart::Side::Back, std::nullopt, "1", "1"));
    EXPECT_FALSE(cart.add(ExchangeCart::Side::Back, product(7501), "", "1"));
    EXPECT_FALSE(cart.add(ExchangeCart::Side::Out, product(7501), "1", "x"));
    EXPECT_TRUE(cart.rows(ExchangeCart::Side::Back).isEmpty());
}

// Prices and quantities as a user may type them: a row is added and
// exchanged within the limit of stored figures (a quantity of 0 too), or
// refused with nothing added; a stock the exchange would take past the limit
// stores nothing of it.
TEST_P(ExchangeTest, HostileValuesAreExchangedWithinTheLimitOrRefused) {
    using Side = ExchangeCart::Side;
    // The rows run in order on one database, so the stock columns hold running figures: 10 + 2 =
    // 12 after the price of "-0", then 4 − 99999999999999 = −99999999999995 after the big sale.
    // Moving or adding a stored row changes what the rows after it must expect.
    const struct {
        Side side;
        const char* precio;
        const char* cantidad;
        bool added;
        bool stored;
        double total;  // the exchange header's Total
        double stock7501, stock7502;
    } cases[] = {
        {Side::Back, "100", "99999999999999999999", false, false, 0, 10, 4},
        {Side::Back, "99999999999999.99", "99999999999999.99", false, false, 0, 10, 4},  // 1e28
        {Side::Out, "10000000", "10000000000", false, false, 0, 10, 4},                  // 1e17
        {Side::Back, "1", "1234567890123456", false, false, 0, 10, 4},                   // a barcode in the box
        {Side::Back, "nan", "1", false, false, 0, 10, 4},
        {Side::Back, "1", "inf", false, false, 0, 10, 4},
        {Side::Back, "-1", "1", false, false, 0, 10, 4},
        {Side::Out, "1", "-1", false, false, 0, 10, 4},
        {Side::Out, "1", "1,000.5", false, false, 0, 10, 4},
        {Side::Back, "100", "0", true, true, 0, 10, 4},
        {Side::Back, "-0", "2", true, true, 0, 12, 4},
        {Side::Out, "0.01", "99999999999999", true, true, -999999999999.99, 12, -99999999999995},
        {Side::Back, "0", "999999999999999", true, false, 0, 12, -99999999999995},  // stock past the limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.precio) + " x " + c.cantidad);
        messages.texts.clear();
        const qint64 exchanges = count("SELECT COUNT(*) FROM tbl_app_saldoscambios");
        ExchangeCart cart;
        EXPECT_EQ(cart.add(c.side, product(c.side == Side::Back ? 7501 : 7502), c.precio, c.cantidad), c.added);
        EXPECT_EQ(cart.rows(c.side).size(), c.added ? 1 : 0);
        if (c.added) {
            messages.answers = {true};
            const std::optional<StoredExchange> stored = exchange_->exchange(cart);
            // The row that is added but not stored concerns 7501: 12 + 999999999999999 goes past
            // the limit, and the last message must be the one for that product.
            ASSERT_EQ(stored.has_value(), c.stored) << messages.texts.join('\n').toStdString();
            if (stored)
                EXPECT_DOUBLE_EQ(
                    value("SELECT Total FROM tbl_app_saldoscambios WHERE Id = :id", {{"id", stored->cambio}}), c.total);
            else EXPECT_EQ(messages.texts.last(), domain::StockOutOfRange(7501).message());
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscambios"), exchanges + (c.stored ? 1 : 0));
        EXPECT_DOUBLE_EQ(stock(7501), c.stock7501);
        EXPECT_DOUBLE_EQ(stock(7502), c.stock7502);
    }

    // Two rows within the limit whose total is not.
    ExchangeCart cart;
    // 9 × 99999999999999 = 899999999999991 fits; 2 × 99999999999999 more would make
    // 1099999999999989, so the cart refuses the row that crosses the limit and keeps the first.
    ASSERT_TRUE(cart.add(Side::Back, product(7501), "99999999999999", "9"));
    EXPECT_FALSE(cart.add(Side::Back, product(7501), "99999999999999", "2"));
    EXPECT_EQ(cart.rows(Side::Back).size(), 1);
    EXPECT_DOUBLE_EQ(cart.totaldev(), 899999999999991);
}

// GoogleTest runs a TEST_P only once its suite is instantiated, so the tests above depend on this
// line to run.
MORVA_ON_BOTH_ENGINES(ExchangeTest);

}  // namespace
}  // namespace morva::aftersales::test
