/*
 * Checks what saving a captured purchase writes and when it must write nothing. A test fills the
 * shared `capture` with lines and boxes, queues the answers to the questions the save will ask,
 * and calls `save`, which returns the purchase's id or nothing when it was refused. Successful
 * saves are compared column by column across the purchase, stock, cost history, finance and
 * payable tables. Refused ones are checked by the message shown and by `written()` staying the
 * same. The later tests push quantities, costs and totals to the numeric limit.
 */
#include <gtest/gtest.h>

#include <utility>

#include "pos/domain/StockChange.h"
#include "pos/goods/purchases/PurchaseTexts.h"
#include "pos/goods/purchases/PurchaseVoucher.h"
#include "pos/goods/tests/PurchaseFixture.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods::test {
namespace {

namespace col = purchase_col;
namespace texts = purchase_texts;

class PurchaseSaveTest : public PurchaseTest {
protected:
    // Product 101's worked example: ten at 10 with a 10 % discount and 20 of freight.
    void workedExample() {
        // The boxes are filled before the line is added, so the line is captured with the discount
        // and the freight already in place.
        capture->boxes.costosConImpuestos = true;
        capture->boxes.Descuento = "10";
        capture->boxes.Flete = "20";
        add("101", "10", "10.0000");
    }
    std::optional<qint64> save(const PurchaseChoices& choices, QList<bool> answers) {
        // The answers are used up in the order the questions come, so each list has to match the
        // path through the save: confirmation first, then freight or low prices when they apply.
        messages.answers = std::move(answers);
        return PurchaseSave(*ctx, *capture, batches).save(choices);
    }
    // Every table the save writes, counted.
    qint64 written() {
        // Counts rows, so a change to an existing product row does not show; tests that care about
        // stock read `Existencia` separately. After an earlier successful save, compare with a
        // count taken beforehand rather than with 0.
        return count(
            "select (select count(*) from tbl_app_saldoscompras) + (select count(*) from "
            "tbl_app_kardexcompras) + (select count(*) from tbl_app_HistorialCostos) + (select count(*) "
            "from Tbl_Hist_PreciosyCostos) + (select count(*) from tbl_app_caducidades) + (select count(*) "
            "from tbl_app_movimientosfinanzas) + (select count(*) from tblctrl_cuentasxpagar) + (select "
            "count(*) from tbl_app_existencias)");
    }
};

TEST_P(PurchaseSaveTest, ALineEditedToAQuantityOrCostRefusedSavesNothing) {
    // 999999999999999 passes as a number on its own but not at a cost of 10, and the largest cost
    // here fails against its quantity of 10 in the same way. The last case fails on the price
    // alone.
    for (const auto& [column, refused] :
         {std::pair{col::kCantidad, "-5"}, std::pair{col::kCantidad, "nan"},
          std::pair{col::kCantidad, "12345678901234567890123"}, std::pair{col::kCostoFactura, "-$1.00"},
          std::pair{col::kCantidad, "999999999999999"}, std::pair{col::kCostoFactura, "$999,999,999,999,999.00"},
          std::pair{col::kPrecio1, "1000000000000000"}}) {
        SCOPED_TRACE(refused);
        capture->clear();
        add("7501", "2", "8");
        add("101", "10", "10");
        // Writes straight into the captured text, as an edit in the grid could leave it, which
        // goes round the checks made when a line is added. The save therefore has to validate the
        // lines again.
        capture->lines[1][column] = refused;
        EXPECT_FALSE(save(cash("1001"), {true, true}));
        EXPECT_EQ(messages.texts.last(), texts::kLineaNoValida.arg(2));
        EXPECT_EQ(written(), 0);
        messages.texts.clear();
    }
}

TEST_P(PurchaseSaveTest, CashPurchaseToTheMainStore) {
    workedExample();
    const std::optional<qint64> compra = save(cash("1001"), {true, true});
    ASSERT_TRUE(compra) << messages.texts.join('\n').toStdString();
    // The freight question comes up because the freight box holds 20; hence two answers.
    EXPECT_EQ(messages.texts, QStringList({texts::kGuardarCompra, texts::kIncluirFlete}));
    QSqlQuery h = ctx->cnn().exec(
        "select Total, IVATot, Subtotal, TipoPago, Almacen, Documento, Flete, IVA, Usuario "
        "from tbl_app_saldoscompras");
    ASSERT_TRUE(h.next());
    // 10 x 10 less 10 % is 90, 16 % tax on that is 14.40, and with 20 of freight the total is
    // 124.40.
    EXPECT_DOUBLE_EQ(h.value(0).toDouble(), 124.40);
    EXPECT_NEAR(h.value(1).toDouble(), 14.40, 1e-9);
    EXPECT_DOUBLE_EQ(h.value(2).toDouble(), 90);
    EXPECT_EQ(h.value(3).toString(), "Contado");
    EXPECT_EQ(h.value(4).toInt(), 0);
    EXPECT_EQ(h.value(5).toString(), "1001");
    EXPECT_DOUBLE_EQ(h.value(6).toDouble(), 20);
    EXPECT_DOUBLE_EQ(h.value(7).toDouble(), 16);
    EXPECT_EQ(h.value(8).toInt(), 2);
    QSqlQuery l = ctx->cnn().exec(
        "select Codigo, Precio, Cantidad, Subtotal, Total, ExAct, CostoFactura, Saldo "
        "from tbl_app_kardexcompras");
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toInt(), 101);
    // `Precio` is the real cost per unit, with tax, discount and freight worked in, while
    // `CostoFactura` keeps the 10 typed from the invoice. `Subtotal` is 10 x 12.66 = 126.60 and
    // `Total` the amount of the invoice, 124.40.
    EXPECT_DOUBLE_EQ(l.value(1).toDouble(), 12.66);
    EXPECT_DOUBLE_EQ(l.value(2).toDouble(), 10);
    EXPECT_DOUBLE_EQ(l.value(3).toDouble(), 126.60);
    EXPECT_DOUBLE_EQ(l.value(4).toDouble(), 124.40);
    EXPECT_DOUBLE_EQ(l.value(5).toDouble(), 15);
    EXPECT_DOUBLE_EQ(l.value(6).toDouble(), 10);
    EXPECT_EQ(l.value(7).toLongLong(), *compra);
    EXPECT_FALSE(l.next());
    // 5 were in stock before the 10 bought. The product takes the real cost 12.66 as its new cost,
    // and its first price stays at 15 because the automatic price is off.
    EXPECT_DOUBLE_EQ(scalar("select Existencia from tbl_app_productos where Id = 101").toDouble(), 15);
    EXPECT_DOUBLE_EQ(scalar("select Costo from tbl_app_productos where Id = 101").toDouble(), 12.66);
    EXPECT_DOUBLE_EQ(scalar("select Precio1 from tbl_app_productos where Id = 101").toDouble(), 15);
    EXPECT_EQ(count("select count(*) from tbl_app_HistorialCostos where Producto = 101 and Costo = 12.66 and "
                    "Proveedor = 3 and Compra = :c",
                    {{"c", *compra}}),
              1);
    // One row in all and one row of type 'Costo' together show that no price history was written
    // for the unchanged prices.
    EXPECT_EQ(count("select count(*) from Tbl_Hist_PreciosyCostos"), 1);
    EXPECT_EQ(count("select count(*) from Tbl_Hist_PreciosyCostos where Tipo = 'Costo' and Modulo = :m",
                    {{"m", texts::kModuloCompras}}),
              1);
    QSqlQuery e = ctx->cnn().exec(
        "select Cantidad, IVA, SubTotal, Descripcion, Titulo, Tipo from tbl_app_movimientosfinanzas");
    ASSERT_TRUE(e.next());
    // Money paid out is stored as negative amounts. Freight has no column in this check, so -90
    // and -14.40 fall 20 short of the total.
    EXPECT_DOUBLE_EQ(e.value(0).toDouble(), -124.40);
    EXPECT_DOUBLE_EQ(e.value(1).toDouble(), -14.40);
    EXPECT_DOUBLE_EQ(e.value(2).toDouble(), -90);
    EXPECT_EQ(e.value(3).toString(), "Distribuidora Norte - Documento: 1001");
    EXPECT_EQ(e.value(4).toString(), "Compra de Mercancía");
    EXPECT_EQ(e.value(5).toInt(), 1);
    EXPECT_EQ(count("select count(*) from tblctrl_cuentasxpagar"), 0);

    // The voucher prints the purchase from the shipped template.
    QStringList printed;
    // Collects the text items of each page and skips the other kinds. `printed` is a list, so
    // contains() below looks for an item with exactly that text, not for a part of one.
    for (const report::Page& page : PurchaseVoucher(*ctx).document(*compra).pages)
        for (const report::Item& item : page.items)
            if (const auto* text = std::get_if<report::TextItem>(&item)) printed << text->text;
    for (const char* expected :
         {"Comprobante de Compra", "Número Compra: 1", "Proveedor: Distribuidora Norte", "Documento: 1001",
          "Tipo de Factura: Contado", "Almacén: Principal", "Arroz 1kg", "$12.66", "$126.60", "1 De 1"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected;

    // The same document of the same supplier again.
    messages.texts.clear();
    EXPECT_FALSE(save(cash("1001"), {true, true}));
    // The duplicate is found before the confirmation question, so the queued answers are not asked
    // for.
    EXPECT_EQ(messages.texts, QStringList({texts::kCompraExiste}));
}

TEST_P(PurchaseSaveTest, AutomaticPrice1IsStoredWithItsHistory) {
    workedExample();
    capture->boxes.precio1Automatico = true;
    // The box is set directly on the capture after the line was added, so the totals and prices
    // have to be worked out again before saving.
    capture->CalcTot();
    ASSERT_TRUE(save(cash("1001"), {true, true}));
    // The price goes from 15 to 14.19, and that change is what puts a 'Precio 1' row in the
    // history.
    EXPECT_DOUBLE_EQ(scalar("select Precio1 from tbl_app_productos where Id = 101").toDouble(), 14.19);
    EXPECT_EQ(count("select count(*) from Tbl_Hist_PreciosyCostos where Tipo = 'Precio 1' and Valor = 14.19"), 1);
}

TEST_P(PurchaseSaveTest, CreditPurchaseToAWarehouse) {
    // With this setting the new cost is an average weighted by stock, as the check of `Costo`
    // below shows.
    ctx->conf().ConfPonderacion = 1;
    // Two packages of 12 at 120 each: 24 units at 10, 240 in all.
    add("7501", "2", "120", true);
    PurchaseChoices choices = cash("4567");
    choices.credito = true;
    choices.enAlmacen = true;
    choices.almacen = 2;
    ASSERT_TRUE(save(choices, {true}));
    EXPECT_EQ(
        count("select count(*) from tbl_app_existencias where Producto = 7501 and Almacen = 2 and Existencia = 24"), 1);
    // The main store keeps its 24, since the purchase went to warehouse 2. `ExAct` on the line
    // counts both places, 24 + 24 = 48.
    EXPECT_DOUBLE_EQ(scalar("select Existencia from tbl_app_productos where Id = 7501").toDouble(), 24);
    EXPECT_DOUBLE_EQ(scalar("select ExAct from tbl_app_kardexcompras").toDouble(), 48);
    // 24 units held at 8 and 24 bought at 10 average to (192 + 240) / 48 = 9.
    EXPECT_DOUBLE_EQ(scalar("select Costo from tbl_app_productos where Id = 7501").toDouble(), 9);
    QSqlQuery p = ctx->cnn().exec(
        "select Cantidad, Saldo, Documento, FechaVencimiento, Status, Pagado, Proveedor "
        "from tblctrl_cuentasxpagar");
    ASSERT_TRUE(p.next());
    EXPECT_DOUBLE_EQ(p.value(0).toDouble(), 240);
    EXPECT_DOUBLE_EQ(p.value(1).toDouble(), 240);
    // The payable holds the document as a number, which is why a credit purchase needs a whole
    // number there.
    EXPECT_EQ(p.value(2).toInt(), 4567);
    EXPECT_EQ(db::dateTimeOf(p.value(3)), QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
    EXPECT_EQ(p.value(4).toString(), "Nota sin pago");
    EXPECT_FALSE(p.value(5).toBool());
    EXPECT_EQ(count("select count(*) from Tbl_Hist_CuentasXPagarXCobrar where SaldoXPagar = 240"), 1);
    // Nothing has been paid yet, so there is no finance movement; the whole 240 is still owed.
    EXPECT_EQ(count("select count(*) from tbl_app_movimientosfinanzas"), 0);
    EXPECT_EQ(scalar("select TipoPago from tbl_app_saldoscompras").toString(), "Crédito");
}

TEST_P(PurchaseSaveTest, RefusalsWriteNothing) {
    add("101", "1", "10");
    // The purchase is meant for a warehouse, but none is chosen. This is refused before the
    // confirmation question, so its answer goes unused.
    PurchaseChoices noWarehouse = cash("1");
    noWarehouse.enAlmacen = true;
    PurchaseChoices empty;
    // The same kind of text would do for a cash purchase; on credit, 12.5 is not a whole number
    // and 99999999999 is past the range of a 32-bit integer.
    PurchaseChoices decimal = cash("12.5");
    decimal.credito = true;
    PurchaseChoices tooLong = cash("99999999999");
    tooLong.credito = true;
    struct Case {
        const char* name;
        PurchaseChoices choices;
        QList<bool> answers;
        // The exact messages in order. A missing supplier and a missing document are reported
        // together, not one per attempt.
        QStringList shown;
    } cases[] = {
        {"warehouse", noWarehouse, {true}, {texts::kSeleccionaAlmacen}},
        {"answered no", cash("1"), {false}, {texts::kGuardarCompra}},
        {"no supplier nor document",
         empty,
         {true},
         {texts::kGuardarCompra, texts::kSeleccionaProveedor, texts::kTecleaDocumento}},
        {"credit decimal", decimal, {true}, {texts::kGuardarCompra, texts::kDocumentoCredito}},
        {"credit too long", tooLong, {true}, {texts::kGuardarCompra, texts::kDocumentoCredito}},
    };
    // The cases share the one captured line, so each refusal must also leave the capture fit for
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.texts.clear();
        EXPECT_FALSE(save(c.choices, c.answers));
        EXPECT_EQ(messages.texts, c.shown);
        EXPECT_EQ(written(), 0);
    }
    // A price below its suggestion is saved only when accepted.
    capture->lines[0][col::kPrecio1] = "1";
    messages.texts.clear();
    // The second answer refuses the low price. The question names how many products are affected
    // and lists them.
    EXPECT_FALSE(save(cash("1"), {true, false}));
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[1], texts::kPreciosInferiores.arg(1).arg("101-Arroz 1kg, "));
    EXPECT_EQ(written(), 0);
}

TEST_P(PurchaseSaveTest, BatchesPerLineAndAFailureLeavesNothing) {
    // The engines write boolean literals differently, so the dialect supplies the text.
    ctx->cnn().exec("update tbl_app_productos set Caducidad = " + ctx->cnn().dialect().boolean(true) +
                    " where Id = 101");
    add("101", "1", "10");
    add("7501", "1", "10");
    add("101", "2", "10");
    // 7501 below its suggested price: accepted.
    ASSERT_TRUE(save(cash("1"), {true, true}));
    // Batches are asked for once per line of a product that expires, here twice for 101, and not
    // for 7501. Both lines get batch L1 and remain two rows.
    EXPECT_EQ(batches.asked, QList<qint64>({101, 101}));
    EXPECT_EQ(count("select count(*) from tbl_app_caducidades where Producto = 101 and Lote = 'L1'"), 2);

    // A line the database refuses, the last one: nothing of the purchase stays.
    if (ctx->cnn().engine() == db::Engine::SQLite) {
        ctx->cnn().exec(
            "create trigger refuse before insert on tbl_app_kardexcompras when new.Codigo = 7501 "
            "begin select raise(abort, 'refused'); end");
    } else {
        ctx->cnn().exec(
            "create function refuse() returns trigger as $$ begin if new.codigo = 7501 then raise "
            "exception 'refused'; end if; return new; end $$ language plpgsql");
        ctx->cnn().exec(
            "create trigger refuse before insert on tbl_app_kardexcompras for each row execute function refuse()");
    }
    // The state to return to includes the first purchase, so it is taken after that save and
    // before the one that fails.
    const qint64 before = written();
    const double stock = scalar("select Existencia from tbl_app_productos where Id = 101").toDouble();
    capture->clear();
    // The order of the lines matters: 101 is accepted before 7501 fails, so the save has to undo
    // work already done, not merely stop early.
    add("101", "5", "20");
    add("7501", "1", "10");
    messages.texts.clear();
    EXPECT_FALSE(save(cash("2"), {true, true}));
    ASSERT_EQ(messages.texts.size(), 3);
    // Compares just the start of the message, because the text from the database that follows
    // differs between engines.
    EXPECT_TRUE(messages.texts[2].startsWith(texts::kErrorGuardar.left(30)));
    EXPECT_EQ(written(), before);
    EXPECT_DOUBLE_EQ(scalar("select Existencia from tbl_app_productos where Id = 101").toDouble(), stock);
    // The capture keeps both lines after the failure, so the clerk does not have to enter them
    // again.
    EXPECT_EQ(capture->lines.size(), 2);

    // No batches given: the purchase is not saved.
    batches.answer.reset();
    EXPECT_FALSE(save(cash("3"), {true, true}));
    EXPECT_EQ(written(), before);
}

TEST_P(PurchaseSaveTest, UnchangedCostAndPricesWriteNoHistory) {
    // Cost and price are set to what the purchase will bring. As 15 is not below the suggested
    // price either, a single answer is enough.
    ctx->cnn().exec("update tbl_app_productos set Costo = 10, Precio1 = 15 where Id = 7501");
    add("7501", "1", "10");
    ASSERT_TRUE(save(cash("1"), {true}));
    EXPECT_EQ(count("select count(*) from Tbl_Hist_PreciosyCostos"), 0);
    EXPECT_EQ(count("select count(*) from tbl_app_HistorialCostos"), 0);
}

// Quantities and costs as a user may type them: what a line, a total or a
// stock derives from them stays within what a column holds, or the purchase
// is refused with nothing stored, on both engines alike.
TEST_P(PurchaseSaveTest, HostileQuantitiesAndCostsAreStoredWithinTheLimitOrRefused) {
    using Added = PurchaseCapture::Added;
    // `added` is what adding the line must answer, `saved` whether the purchase then goes through.
    // 9999999999 x 99999 = 999,989,999,900,001 is just inside the limit and is stored exactly.
    // 999999999999999 at cost 0 has an amount of 0 and passes as a line, but fails once it is
    // added to the stock already there.
    const struct {
        const char* cantidad;
        const char* costo;
        Added added;
        bool saved;
        double total;  // the stored purchase's total
    } cases[] = {
        {"99999999999999.99", "99999999999999.99", Added::QuantityRefused, false, 0},  // 1e28
        {"10000000", "10000000000", Added::QuantityRefused, false, 0},                 // 1e17
        {"1234567890123456", "1", Added::QuantityRefused, false, 0},                   // a barcode in the box
        {"99999999999999999999", "0", Added::QuantityRefused, false, 0},
        {"9999999999", "99999", Added::Yes, true, 999989999900001},
        {"999999999999999", "0", Added::Yes, false, 0},  // the stock would pass the limit
        {"0.5", "12.5", Added::Yes, true, 6.25},
    };
    const auto stock = [this] {
        return ctx->cnn().scalar("select Existencia from tbl_app_productos where Id = 101").toDouble();
    };
    int documento = 2000;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cantidad) + " x " + c.costo);
        capture->clear();
        messages.texts.clear();
        const double stockBefore = stock();
        // Purchases saved by earlier cases stay in the database, so rows and stock are compared
        // with their values at the start of each case.
        const qint64 rowsBefore = written();
        ASSERT_EQ(capture->addLine(*capture->resolve("101"), c.cantidad, c.costo, false), c.added);
        if (c.added == Added::Yes) {
            // Each attempt gets a document number of its own; a repeated one would be refused as a
            // duplicate instead of testing the amounts.
            const QString doc = QString::number(++documento);
            EXPECT_EQ(save(cash(doc), {true, true}).has_value(), c.saved);
            if (c.saved) {
                EXPECT_DOUBLE_EQ(
                    ctx->cnn()
                        .scalar("select Total from tbl_app_saldoscompras where Documento = :d", {{"d", doc}})
                        .toDouble(),
                    c.total);
                // The stock must grow by precisely the quantity typed, also for the fraction 0.5.
                // The checks after the branch are for refusals, so a saved case skips them.
                EXPECT_DOUBLE_EQ(stock(), stockBefore + QString(c.cantidad).toDouble());
                continue;
            }
            EXPECT_EQ(messages.texts.last(), domain::StockOutOfRange(101).message());
        }
        // A line refused on entry is not in the capture; one accepted but refused on saving is
        // still there.
        EXPECT_EQ(capture->lines.size(), c.added == Added::Yes ? 1 : 0);
        EXPECT_EQ(written(), rowsBefore);
        EXPECT_DOUBLE_EQ(stock(), stockBefore);
    }
}

// Lines and boxes within the limit whose totals are not.
TEST_P(PurchaseSaveTest, TotalsPastTheLimitAreRefused) {
    add("101", "9000000000", "99999");
    // The line would be fine alone, but a second 899,991,000,000,000 takes the total past the
    // limit. It is refused on entry, and the count and total stay those of the first line.
    EXPECT_EQ(capture->addLine(*capture->resolve("7501"), "9000000000", "99999", false),
              PurchaseCapture::Added::QuantityRefused);
    EXPECT_EQ(capture->lines.size(), 1);
    EXPECT_DOUBLE_EQ(capture->Total, 899991000000000);

    // Goes through the boxes by pointer to member. The negative discount belongs here because it
    // raises the total instead of lowering it.
    for (const auto& [box, typed] : {std::pair{&PurchaseBoxes::Flete, "100000000000000000000"},
                                     std::pair{&PurchaseBoxes::OtrosGastos, "100000000000000000000"},
                                     std::pair{&PurchaseBoxes::Descuento, "-100000000000000000000"}}) {
        SCOPED_TRACE(typed);
        capture->boxes.*box = typed;
        capture->CalcTot();
        EXPECT_FALSE(save(cash("3001"), {true, true, true}));
        EXPECT_EQ(messages.texts.last(), texts::kTotalNoValido);
        EXPECT_EQ(written(), 0);
        // Puts the box back to 0 so the next one is tested alone.
        capture->boxes.*box = "0";
    }
    // The freight goes into each line's real cost: one line past the limit says so, two within it, their total.
    capture->boxes.Flete = "200000000000000";
    capture->CalcTot();
    EXPECT_FALSE(save(cash("3001"), {true, true, true}));
    // With one line the whole freight lands on it: 899,991,000,000,000 + 200,000,000,000,000 is
    // about 1.1e15, past the limit for a line.
    EXPECT_EQ(messages.texts.last(), texts::kLineaNoValida.arg(1));
    capture->clear();
    // The freight stays at 0 while the two lines go in and is set again afterwards, so it plays no
    // part in whether they are accepted.
    capture->boxes.Flete = "0";
    add("101", "4500000000", "99999");
    add("7501", "4500000000", "99999");
    capture->boxes.Flete = "200000000000000";
    capture->CalcTot();
    EXPECT_FALSE(save(cash("3001"), {true, true, true}));
    // Each line is about 4.5e14 and stays within the limit even with its share of the freight;
    // together they reach the same 1.1e15, so this time the total is reported.
    EXPECT_EQ(messages.texts.last(), texts::kTotalNoValido);
    EXPECT_EQ(written(), 0);
}

MORVA_ON_BOTH_ENGINES(PurchaseSaveTest);

}  // namespace
}  // namespace morva::goods::test
