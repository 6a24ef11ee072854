/*
 * Checks the return of single lines of a sale: the quantity typed at the till is validated, then
 * the line, the sale's totals, the payment or credit, the wallet and the stock are brought down or
 * back together. Tests seed a sale, keep the Id of the line to return and call returnOf, which
 * answers yes and passes the text on to returnProduct. The ReturnRow that comes back carries the
 * Id of the re-entry row, and the voucher is later built from those Ids.
 */
#include <gtest/gtest.h>

#include "pos/aftersales/cancel/CancellationTexts.h"
#include "pos/aftersales/tests/CancellationFixture.h"
#include "schema/Database.h"
#include "tests/support/Race.h"

namespace morva::aftersales::test {
namespace {

namespace t = cancel_text;

class SaleReturnTest : public CancellationTest {
protected:
    // A cash sale 1 of 7502 × 3 at 10 (total 30, paid 50).
    qint64 cashSale(const QVariantMap& extra = {}) {
        sale(1, 30);
        // Keeps the rule that cash handed over equals cash paid plus change, 50 = 30 + 20, which
        // the return has to preserve.
        ctx->cnn().exec("UPDATE tbl_app_saldos SET Efectivo = 50, EfectivoPagado = 30, Cambio = 20 WHERE Id = 1");
        return line(1, 7502, 3, 10, extra);
    }
    // Empty when the return was refused. The quantity is text, as typed, so that input that is no
    // number can be tested as well. Earlier messages are not cleared, so a test that compares the
    // whole list clears them first.
    std::optional<ReturnRow> returnOf(qint64 linea, const QString& cantidad, qint64 venta = 1) {
        messages.answers = {true};
        return service().returnProduct(venta, linea, cantidad);
    }
};

TEST_P(SaleReturnTest, ReturnsPartOfACashLine) {
    const qint64 id = cashSale({{"Monedero", 30}, {"MonederoId", 3}, {"PrecioSIVA", 8}, {"Iva", 16}, {"IEPS", 8}});
    const std::optional<ReturnRow> back = returnOf(id, "1");
    ASSERT_TRUE(back) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(messages.texts, QStringList{t::kCancelarProducto + "\"Producto 7502\"" + t::kDeLaVenta + "\"1???"});

    // One unit at 10 comes off the total and the cash paid, 30 - 10 = 20, and off the cash handed
    // over, 50 - 10 = 40. The change was already given and stays at 20, so 40 = 20 + 20 still
    // holds.
    EXPECT_DOUBLE_EQ(value("SELECT Total FROM tbl_app_saldos WHERE Id = 1"), 20);
    EXPECT_DOUBLE_EQ(value("SELECT EfectivoPagado FROM tbl_app_saldos WHERE Id = 1"), 20);
    EXPECT_DOUBLE_EQ(value("SELECT Efectivo FROM tbl_app_saldos WHERE Id = 1"), 40);
    EXPECT_DOUBLE_EQ(value("SELECT Cambio FROM tbl_app_saldos WHERE Id = 1"), 20);
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_kardex WHERE Id = :id", {{"id", id}}), 2);
    EXPECT_DOUBLE_EQ(value("SELECT Subtotal FROM tbl_app_kardex WHERE Id = :id", {{"id", id}}), 20);
    EXPECT_DOUBLE_EQ(value("SELECT Total FROM tbl_app_kardex WHERE Id = :id", {{"id", id}}), 20);
    // Taxes on the 2 left: 16 × 1.08 = 17.28 at 16 %, 16 at 8 %.
    EXPECT_NEAR(value("SELECT TotalIVA FROM tbl_app_kardex WHERE Id = :id", {{"id", id}}), 2.7648, 1e-4);
    EXPECT_NEAR(value("SELECT TotalIEPS FROM tbl_app_kardex WHERE Id = :id", {{"id", id}}), 1.28, 1e-4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexdevoluciones WHERE Cantidad = 1 AND Subtotal = 10 AND "
                    "Saldo = 1 AND FechaDevolucion IS NOT NULL"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexdevolucionesInv WHERE Codigo = 7502 AND Cantidad = 1 AND "
                    "Subtotal = 10 AND Tipo = 'Devolución' AND ExAct = 5 AND Saldo = 1"),
              1);
    EXPECT_DOUBLE_EQ(stock(7502), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Web_Acciones WHERE Id = 1 AND Accion = 'D'"), 1);
    // The line credited 30 for 3 units, so one unit takes 10 back: the wallet goes from 40 to 30
    // and the line keeps 20. The movement's CantidadProducto holds the line's 3 from before the
    // return, not the 1 returned.
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_Monedero WHERE Id = 3"), 30);
    EXPECT_DOUBLE_EQ(value("SELECT Monedero FROM tbl_app_kardex WHERE Id = :id", {{"id", id}}), 20);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_KardexMonedero WHERE CantidadAbonada = -10 AND CantidadProducto = 3"),
              1);
    EXPECT_EQ(back->Codigo, 7502);
    EXPECT_EQ(back->Nombre, "Cloro");
    EXPECT_DOUBLE_EQ(back->Cantidad, 1);
    EXPECT_EQ(back->Saldo, 1);
    // count() reads the Id of the single re-entry row here, not a number of rows.
    EXPECT_EQ(back->Id, count("SELECT Id FROM tbl_app_kardexdevolucionesInv"));
}

TEST_P(SaleReturnTest, ReturnsAWholeLineOfATwoLineNote) {
    sale(2, 50, false, "0", 2);
    const qint64 id = line(2, 7501, 3, 10);
    line(2, 7502, 1, 20);
    // Returning all 3 units is allowed because another line remains on the note. The line leaves
    // tbl_app_kardex, and its copy among the returns keeps the same Id.
    ASSERT_TRUE(returnOf(id, "3", 2));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardex WHERE Saldo = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexdevoluciones WHERE Id = :id AND Cantidad = 3", {{"id", id}}),
              1);
    // The note was sold from warehouse 2, so the goods go back there: 5 + 3 = 8. The total falls
    // by 3 × 10, from 50 to 20.
    EXPECT_DOUBLE_EQ(value("SELECT Existencia FROM tbl_app_existencias WHERE Producto = 7501 AND Almacen = 2"), 8);
    EXPECT_DOUBLE_EQ(value("SELECT Total FROM tbl_app_saldos WHERE Id = 2"), 20);
}

TEST_P(SaleReturnTest, RefusesBeforeStoring) {
    const qint64 id = cashSale({{"Movimiento", 0}});
    struct Case {
        QString cantidad;
        QString message;
    };
    // The sale has one line of 3 units: 4 is more than was sold, and 3 would empty the sale, which
    // is a matter for cancelling it. The others are not positive numbers.
    const Case cases[] = {
        {"4", t::kExcedeCantidad},    {"3", t::kCancelaToda},        {"0", t::kCantidadInvalida},
        {"-1", t::kCantidadInvalida}, {"uno", t::kCantidadInvalida},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cantidad.toStdString());
        messages.texts.clear();
        EXPECT_FALSE(returnOf(id, c.cantidad));
        // The refusal is the only text, so the question was not asked first.
        EXPECT_EQ(messages.texts, QStringList{c.message});
    }
    // A quantity of 1 is valid for this line, so the invoice number is what refuses it now.
    ctx->cnn().exec("UPDATE tbl_app_saldos SET Factura = 'A-3' WHERE Id = 1");
    messages.texts.clear();
    EXPECT_FALSE(returnOf(id, "1"));
    EXPECT_EQ(messages.texts, QStringList{t::kDevolucionFacturada});
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_kardex"), 3);
    EXPECT_DOUBLE_EQ(stock(7502), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexdevolucionesInv"), 0);
}

// Credit: the balance must cover the return; instalments refuse every return.
TEST_P(SaleReturnTest, ReturnsFromTheCredit) {
    sale(3, 30, true);
    const qint64 id = line(3, 7502, 3, 10);
    auto credit = [this](double saldo) {
        ctx->cnn().insert("tbl_app_credito", {{"Cliente", 1},
                                              {"Documento", 3},
                                              {"Cantidad", 30},
                                              {"Saldo", saldo},
                                              {"Fecha", "2024-05-17 09:00:00"},
                                              {"Pagado", false},
                                              {"Usuario", 2}});
    };
    // One unit is worth 10 and the balance is 5, so the return is refused until the balance is
    // raised to 30. After that both the balance and the credit's amount fall to 20.
    credit(5);
    EXPECT_FALSE(returnOf(id, "1", 3));
    EXPECT_EQ(messages.texts.last(), t::kExcedeCredito);
    ctx->cnn().exec("UPDATE tbl_app_credito SET Saldo = 30");
    ASSERT_TRUE(returnOf(id, "1", 3));
    EXPECT_DOUBLE_EQ(value("SELECT Saldo FROM tbl_app_credito"), 20);
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_credito"), 20);
    EXPECT_DOUBLE_EQ(value("SELECT Total FROM tbl_app_saldos WHERE Id = 3"), 20);
    // A second credit row for the same Documento is what makes this a sale in instalments. Its
    // balance of 10 would cover the unit, so the refusal comes from the instalments and not from
    // the amount.
    credit(10);
    EXPECT_FALSE(returnOf(id, "1", 3));
    EXPECT_EQ(messages.texts.last(), t::kVentaAPlazos);
    EXPECT_DOUBLE_EQ(stock(7502), 5);
}

// A service moved no stock when sold: its return leaves no re-entry row. A
// kit sold in a warehouse comes back to its components' rows there.
TEST_P(SaleReturnTest, OnlyAReturnThatMovedStockLeavesAReentryRow) {
    sale(4, 250, false, "0", 2);
    // This local hides the fixture's service() for the rest of the test, so the calls below go
    // through returnOf.
    const qint64 service = line(4, 9000, 2, 50);
    const qint64 kit = line(4, 8000, 1, 100);
    line(4, 7502, 1, 50);
    const std::optional<ReturnRow> serviceBack = returnOf(service, "1", 4);
    ASSERT_TRUE(serviceBack) << messages.texts.join('\n').toStdString();
    // The return succeeded, but with no re-entry row there is no Id to give, and 0 stands for
    // that. Callers must not take it for a failed return.
    EXPECT_EQ(serviceBack->Id, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexdevolucionesInv"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexdevoluciones WHERE Codigo = 9000 AND Cantidad = 1"), 1);

    const std::optional<ReturnRow> kitBack = returnOf(kit, "1", 4);
    ASSERT_TRUE(kitBack);
    // The row is stored under the kit's own code, while the stock moves on its components: one kit
    // puts 4 of 8100 and 1 of 8200 into warehouse 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexdevolucionesInv WHERE Codigo = 8000 AND Cantidad = 1"), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Existencia FROM tbl_app_existencias WHERE Producto = 8100 AND Almacen = 2"), 4);
    EXPECT_DOUBLE_EQ(value("SELECT Existencia FROM tbl_app_existencias WHERE Producto = 8200 AND Almacen = 2"), 1);
    EXPECT_DOUBLE_EQ(stock(8100), 20);
}

// Two tills return 2 of the same 3 units at once: the second is refused.
TEST_P(SaleReturnTest, OneLineReturnedAtTwoTillsComesBackOnce) {
    const qint64 id = cashSale();
    std::optional<ReturnRow> back[2];
    QStringList shown[2];
    const auto returnAt = [&](int n) {
        return till([&, n](CancellationService& at, core::RecordedMessages& told) {
            back[n] = at.returnProduct(1, id, "2");
            shown[n] = told.texts;
        });
    };
    morva::test::Race race(ctx->cnn().settings(), QStringLiteral("tbl_app_kardexdevolucionesInv"),
                           QStringLiteral("INSERT"));
    race.run(returnAt(0), returnAt(1));
    EXPECT_TRUE(back[0]) << shown[0].join('\n').toStdString();
    EXPECT_FALSE(back[1]);
    // Either return of 2 fits the 3 units sold, but not both. The second must be measured against
    // the 1 unit left after the first, not against a quantity read before it.
    EXPECT_EQ(shown[1].last(), t::kExcedeCantidad);
    // A single return gives 4 + 2 = 6 in stock, 3 - 2 = 1 on the line and 30 - 20 = 10 as the
    // sale's total.
    EXPECT_DOUBLE_EQ(stock(7502), 6);
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_kardex WHERE Id = :id", {{"id", id}}), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Total FROM tbl_app_saldos WHERE Id = 1"), 10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexdevolucionesInv"), 1);
}

TEST_P(SaleReturnTest, PendingDeliveriesStayOut) {
    ctx->conf().ConfDescontarPendiente = "1";
    const qint64 id = cashSale({{"PendientesEntrega", 2}});
    ASSERT_TRUE(returnOf(id, "2"));
    // 1 delivered, 2 pending: returning 2 leaves 1 pending and gives back 1.
    EXPECT_DOUBLE_EQ(stock(7502), 5);
    EXPECT_DOUBLE_EQ(value("SELECT PendientesEntrega FROM tbl_app_kardex"), 1);
}

TEST_P(SaleReturnTest, TheVoucherListsTheReturns) {
    const qint64 id = cashSale();
    const std::optional<ReturnRow> one = returnOf(id, "1");
    // Fractions are accepted, and this one is taken from the 2 units the first return left on the
    // line.
    const std::optional<ReturnRow> two = returnOf(id, "0.5");
    // Both must hold a value before their Ids are read below.
    ASSERT_TRUE(one && two);
    const report::ReportData data = service().returnsVoucher({one->Id, two->Id});
    const report::DataSet* fdata = data.dataSet("Fdata");
    ASSERT_NE(fdata, nullptr);
    ASSERT_EQ(fdata->rowCount(), 2);
    EXPECT_EQ(fdata->value(1, fdata->fieldIndex("Barcode")).toString(), "R");
    EXPECT_DOUBLE_EQ(fdata->value(1, fdata->fieldIndex("Cantidad")).toDouble(), 0.5);
    // Two returns go out as one voucher, and an empty list prints nothing, so the count stays at
    // 1.
    service().printReturns({one->Id, two->Id});
    EXPECT_EQ(sink.printed.size(), 1u);
    service().printReturns({});
    EXPECT_EQ(sink.printed.size(), 1u);
}

// Runs the tests written for SaleReturnTest; those of the base class belong to the
// CancellationTest suite and are not repeated.
MORVA_ON_BOTH_ENGINES(SaleReturnTest);

}  // namespace
}  // namespace morva::aftersales::test
