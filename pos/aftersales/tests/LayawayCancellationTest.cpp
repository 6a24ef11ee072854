/*
 * Checks what is undone when a layaway, one of its products or one of its payments is cancelled,
 * and which layaways the list shows. A test writes a layaway straight into the tables, queues
 * replies in messages.answers, calls the service and reads the tables back; refusals are
 * recognised by the text in messages.texts. Writing the layaway does not touch stock, so the
 * figures start from the seeded 10 and, in warehouse 2, from 5.
 */
#include <gtest/gtest.h>

#include "pos/aftersales/layaways/LayawayTexts.h"
#include "pos/aftersales/tests/LayawayFixture.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

namespace t = layaway_text;
using Kind = LayawayTender::Kind;
using LayawayCancellation = LayawayTest;

TEST_P(LayawayCancellation, CancellingGivesTheGoodsBackToTheLayawaysWarehouse) {
    // Martillo 3 at a negative price (goods taken back at the sale) and a kit.
    const int id = layaway(100, {{1, 2, 150}, {2, 3, -10}, {3, 1, 200}, {4, 1, 50}}, 2);
    messages.answers = {true};
    ASSERT_TRUE(service().cancel(id)) << messages.texts.join('\n').toStdString();
    // From 5 in warehouse 2, the two Taladros come back, 5 + 2 = 7, while the line with the
    // negative price works the other way, 5 − 3 = 2.
    EXPECT_DOUBLE_EQ(stock(1, 2), 7);
    EXPECT_DOUBLE_EQ(stock(2, 2), 2);
    // A kit's components change their general stock.
    EXPECT_DOUBLE_EQ(stock(2), 12);
    // The kit holds one Taladro, so 10 + 1; its two Martillos made the 12 above.
    EXPECT_DOUBLE_EQ(stock(1), 11);
    // Re-entry rows for all but the kit, with the stock just after each line's change.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_KardexApartadosCanceladosInv WHERE Saldo = :id AND "
                    "Tipo = 'Cancelación' AND Usuario = 2",
                    {{"id", id}}),
              3);
    // General stock plus warehouse stock. The 10 shows that the row takes its figure before the
    // kit, a later line, raises the general stock to 11.
    EXPECT_DOUBLE_EQ(value("SELECT ExAct FROM tbl_app_KardexApartadosCanceladosInv WHERE Codigo = 1"), 10 + 7);
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_KardexApartadosCanceladosInv WHERE Codigo = 2"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexApartadosCancelados WHERE Saldo = :id", {{"id", id}}), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexapartados"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldosapartados"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldospagosapartados WHERE Apartado = :id", {{"id", id}}), 1);
}

TEST_P(LayawayCancellation, WithStockTakenAtThePayOffACancellationMovesNone) {
    // With this setting at 1 a cancellation puts no stock back and writes no re-entry row, but the
    // two lines are still copied to the cancelled ones.
    ctx->conf().ConfExistenciaApartados = 1;
    const int id = layaway(100, {{1, 2, 150}, {2, 3, 80}});
    messages.answers = {true};
    ASSERT_TRUE(service().cancel(id));
    EXPECT_DOUBLE_EQ(stock(1), 10);
    EXPECT_DOUBLE_EQ(stock(2), 10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_KardexApartadosCanceladosInv"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexApartadosCancelados"), 2);
}

TEST_P(LayawayCancellation, ARemovedProductGoesBackToTheWarehouseAndTheTotalFollows) {
    const int id = layaway(100, {{1, 2, 150}, {2, 3, -10}, {4, 1, 50}}, 2);  // total 320
    const QList<LayawayLine> lines = service().lines(id);
    ASSERT_EQ(lines.size(), 3);
    messages.answers = {true, true, true};
    ASSERT_TRUE(service().removeProduct(id, lines[1].Id));  // the negative line: 330
    EXPECT_DOUBLE_EQ(stock(2, 2), 2);
    ASSERT_TRUE(service().removeProduct(id, lines[2].Id));  // the service: no stock, no row
    // Starting from 320, taking out the −30 and then the 50 leaves 300, the one remaining line of
    // 2 × 150. Cambio follows as paid minus total, 100 − 300, and the remaining line's own copy of
    // Total must follow too.
    EXPECT_DOUBLE_EQ(value("SELECT Total FROM tbl_app_saldosapartados"), 300);
    EXPECT_DOUBLE_EQ(value("SELECT Cambio FROM tbl_app_saldosapartados"), -200);
    EXPECT_DOUBLE_EQ(value("SELECT Efectivo FROM tbl_app_saldosapartados"), 100);
    EXPECT_DOUBLE_EQ(value("SELECT MAX(Total) FROM tbl_app_kardexapartados"), 300);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_KardexApartadosCanceladosInv"), 1);
    EXPECT_DOUBLE_EQ(stock(2), 10);

    // What is left would cost less than what was paid: refused.
    messages.texts.clear();
    // The figures agree with the total, 250 − 300 = −50; the deposit then makes 260 paid, and
    // removing the last line would leave a total of 0.
    ctx->cnn().exec("UPDATE tbl_app_saldosapartados SET Abonado = 250, Cambio = -50");
    ASSERT_TRUE(service().Abonar(id, "10", {Kind::Efectivo, {}}));
    ASSERT_FALSE(service().removeProduct(id, lines[0].Id));
    EXPECT_EQ(messages.texts.last(), t::kTotalBajoAbonado);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexapartados"), 1);
    EXPECT_DOUBLE_EQ(stock(1, 2), 5);
}

TEST_P(LayawayCancellation, APaidOffLayawayKeepsItsProducts) {
    const int id = layaway(100, {{1, 2, 150}});
    messages.answers = {true};
    ASSERT_TRUE(service().payOff(id, {Kind::Efectivo, {}}));
    messages.texts.clear();
    EXPECT_FALSE(service().removeProduct(id, service().lines(id)[0].Id));
    // The refusal is the only message, so no confirmation was asked first.
    EXPECT_EQ(messages.texts, QStringList{t::kProductoDeCobrado});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexapartados"), 1);
}

TEST_P(LayawayCancellation, CancellingADepositOwesItAgain) {
    const int id = layaway(200, {{1, 2, 250}});
    ASSERT_TRUE(service().Abonar(id, "100", {Kind::Efectivo, {}}));  // 300 / -200
    const QList<LayawayPaymentRow> rows = service().payments(QString::number(id), {});
    ASSERT_EQ(rows.size(), 2);
    // Payments are listed newest first, so rows[0] is the deposit and not the payment the layaway
    // began with.
    EXPECT_EQ(rows[0].Id, qint64(value("SELECT MAX(Id) FROM tbl_app_saldospagosapartados")));
    messages.answers = {true, true};
    // Takes the 100 back off: 300 − 100 = 200 paid, and 200 − 500 = −300 still owed.
    ASSERT_TRUE(service().cancelPayment(rows[0].Id));
    EXPECT_DOUBLE_EQ(value("SELECT Abonado FROM tbl_app_saldosapartados"), 200);
    EXPECT_DOUBLE_EQ(value("SELECT Cambio FROM tbl_app_saldosapartados"), -300);
    EXPECT_TRUE(service().payments({}, "ana")[0].Cancelado);
    messages.texts.clear();
    EXPECT_FALSE(service().cancelPayment(rows[0].Id));
    EXPECT_EQ(messages.texts.last(), t::kPagoYaCancelado);
    EXPECT_DOUBLE_EQ(value("SELECT Abonado FROM tbl_app_saldosapartados"), 200);
}

TEST_P(LayawayCancellation, CancellingThePayOffMovesItsSaleNoteToTheCancelledSales) {
    ctx->conf().ConfNubeVentas = "1";
    const int id = layaway(100, {{1, 2, 150}, {2, 1, 200}});
    messages.answers = {true};
    // This 500 is the note's number; the layaway's total, 2 × 150 + 200, happens to be 500 too, so
    // keep the two apart in the checks below.
    ASSERT_EQ(service().payOff(id, {Kind::Efectivo, {}}), 500);
    // The user who cancels differs from the one who sold, so the 3 read back from the cancelled
    // note comes from the cancellation.
    ctx->session().logIn(3, ctx->session().NombreUsuario());
    const qint64 pago = qint64(value("SELECT Id FROM tbl_app_saldospagosapartados WHERE Nota = 500"));
    messages.answers = {true};
    ASSERT_TRUE(service().cancelPayment(pago)) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldos"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardex"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexCanceladas WHERE Saldo = 500"), 2);
    EXPECT_EQ(count("SELECT Usuario FROM tbl_app_saldoscanceladas WHERE Id = 500"), 3);
    EXPECT_EQ(count("SELECT UsuarioCancelacion FROM tbl_app_saldoscanceladas WHERE Id = 500"), 3);
    EXPECT_DOUBLE_EQ(value("SELECT Total FROM tbl_app_saldoscanceladas WHERE Id = 500"), 500);
    // The pay-off's note, new and then cancelled, for the cloud copy.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Web_Acciones"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Web_Acciones WHERE Id = 500 AND Tabla = 'Tbl_App_Saldos' AND "
                    "Accion = 'C' AND Status = 'N'"),
              1);
    // Owed again, and listed by default, while it keeps its old note number.
    EXPECT_DOUBLE_EQ(value("SELECT Cambio FROM tbl_app_saldosapartados"), -400);
    EXPECT_EQ(count("SELECT Factura FROM tbl_app_saldosapartados"), 500);
    ASSERT_EQ(service().list({}).size(), 1);
    messages.answers = {true};
    // The number 500 is not used again: paying off once more takes the next note.
    EXPECT_EQ(service().payOff(id, {Kind::Efectivo, {}}), 501);
}

TEST_P(LayawayCancellation, TheListFiltersByNumberCustomerAndSalesperson) {
    ctx->cnn().insert("tbl_app_vendedores", {{"Id", 7}, {"Nombre", "Carla Paz"}});
    const int a = layaway(100, {{1, 1, 300}});
    const int b = layaway(100, {{1, 1, 300}});
    ctx->cnn().exec("UPDATE tbl_app_saldosapartados SET Cliente = 16, Vendedor = 7 WHERE Id = :id", {{"id", b}});
    const int paid = layaway(300, {{1, 1, 300}});
    // Nothing is owed here, 300 paid of 300, and there is a note number. A note number alone does
    // not hide a layaway from the default list, as the cancelled pay-off above shows.
    ctx->cnn().exec("UPDATE tbl_app_saldosapartados SET Factura = 90 WHERE Id = :id", {{"id", paid}});
    using By = LayawayFilter::By;
    struct Case {
        LayawayFilter filter;
        QList<int> ids;
    };
    // The third filter value lets paid layaways in; without it even a search by the exact number
    // does not find one. Names match by part and in either case, and the ids are compared in
    // order.
    for (const Case& c : QList<Case>{{{By::None, {}, false}, {a, b}},
                                     {{By::None, {}, true}, {a, b, paid}},
                                     {{By::Number, QString::number(b), false}, {b}},
                                     {{By::Number, QString::number(paid), false}, {}},
                                     {{By::Number, QString::number(paid), true}, {paid}},
                                     {{By::Customer, "RUIZ", true}, {a, paid}},
                                     {{By::Salesperson, "paz", false}, {b}}}) {
        QList<int> ids;
        for (const LayawayRow& row : service().list(c.filter)) ids << row.Id;
        EXPECT_EQ(ids, c.ids) << c.filter.text.toStdString();
    }
    EXPECT_EQ(service().list({By::Number, QString::number(b), false})[0].NomVendedor, "Carla Paz");
}

MORVA_ON_BOTH_ENGINES(LayawayCancellation);

}  // namespace
}  // namespace morva::aftersales::test
