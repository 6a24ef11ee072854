/*
 * Checks the delivery service against the database without a window: what a delivery stores, which
 * stock it moves, what it refuses and how notes and past deliveries are listed. The fixture adds
 * sale notes with goods still pending to the layaway data and builds the service with a recording
 * printer. Tests store a note, keep the line Ids it returns, turn them into picks and hand those
 * to `deliver`, with the answer to its question queued first. The in-memory pick list is tested on
 * its own at the end and needs no database.
 */
#include <gtest/gtest.h>

#include "pos/aftersales/deliveries/DeliveryHistory.h"
#include "pos/aftersales/deliveries/DeliveryPicks.h"
#include "pos/aftersales/deliveries/DeliveryService.h"
#include "pos/aftersales/deliveries/DeliveryTexts.h"
#include "pos/aftersales/tests/LayawayFixture.h"
#include "reporting/ShippedTemplates.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

namespace t = delivery_text;

// The layaway data with sale notes whose goods are handed over later.
class Delivery : public LayawayTest {
protected:
    void SetUpWithDatabase() override {
        LayawayTest::SetUpWithDatabase();
        // Built after the base setup because it takes the context made there. Prints go to the
        // recording sink, and the printer's own messages join the list the tests read.
        delivery = std::make_unique<DeliveryService>(
            *ctx, devices::Printer{
                      sink, report::TemplateLocator(ctx->session().RutaSistema(), report::shippedTemplatesFolder()),
                      [this](const QString& text) { messages.show(text, core::MessageKind::Information); }});
    }
    // `pendientes` is separate from `cantidad` so that a line can start partly or fully handed
    // over. `almacen` names the warehouse the line was sold from, and 0 stands for the product's
    // own stock.
    struct SaleLine {
        qint64 codigo;
        double cantidad;
        double precio;
        double pendientes;
        int almacen = 0;
    };
    // Sale note `nota` of customer 15 sold on 2024-05-03; its lines' Id.
    QList<qint64> note(int nota, const QList<SaleLine>& lines, int cliente = 15) {
        db::Database& d = ctx->cnn();
        double total = 0;
        // The note's total is the sum over its lines, and a negative price lowers it: 3 at -50
        // takes off 150.
        for (const SaleLine& l : lines) total += l.cantidad * l.precio;
        const QString fecha = "2024-05-03 11:00:00";
        d.insert("tbl_app_saldos", {{"Id", nota},
                                    {"Fecha", fecha},
                                    {"Tipo", "Venta"},
                                    {"Total", total},
                                    {"Cliente", cliente},
                                    {"Usuario", 2},
                                    {"Factura", "0"},
                                    {"Credito", false}});
        QList<qint64> ids;
        // Ids are collected in the order of `lines`, so tests can address a line by its position.
        // The name is copied from the product table, which means the product must already exist.
        for (const SaleLine& l : lines)
            ids << d.insertReturningId(
                "tbl_app_kardex",
                {{"Saldo", nota},
                 {"Codigo", l.codigo},
                 {"Nombre", d.scalar("SELECT Nombre FROM tbl_app_productos WHERE Id = :id", {{"id", l.codigo}})},
                 {"Cantidad", l.cantidad},
                 {"Precio", l.precio},
                 {"Subtotal", l.cantidad * l.precio},
                 {"Total", total},
                 {"PendientesEntrega", l.pendientes},
                 {"Almacen", l.almacen},
                 {"Fecha", fecha},
                 {"Tipo", "Venta"},
                 {"Usuario", 2}});
        return ids;
    }
    // Builds a pick directly, without the limits of DeliveryPicks. This lets a test ask for more
    // than is pending and reach the service's own check.
    PickedRow pick(qint64 line, double cantidad) {
        return {cantidad,
                ctx->cnn().scalar("SELECT Nombre FROM tbl_app_kardex WHERE Id = :id", {{"id", line}}).toString(), line};
    }
    QList<int> listed(const PendingNotesFilter& filter = {}) {
        QList<int> notes;
        for (const PendingNote& n : delivery->pendingNotes(filter)) notes << n.nota;
        return notes;
    }

    std::unique_ptr<DeliveryService> delivery;
};

TEST_P(Delivery, HandingOverLowersThePendingAndTakesStockOnlyWhenTheSaleDidNot) {
    // Both rounds run on the same database, so the second needs its own note number, and stock and
    // print counts carry over from the first.
    for (const QString setting : {"1", "0"}) {
        SCOPED_TRACE(setting.toStdString());
        ctx->conf().ConfDescontarPendiente = setting;
        const int nota = setting == "1" ? 700 : 701;
        const qint64 line = note(nota, {{1, 10, 100, 10}})[0];
        messages.answers = {true};
        const std::optional<qint64> entrega = delivery->deliver(nota, {pick(line, 4)});
        ASSERT_TRUE(entrega) << messages.texts.join('\n').toStdString();
        const QVariantMap e{{"e", *entrega}, {"n", nota}};
        // 10 pending less the 4 handed over. This happens under either setting, which decides only
        // about the stock.
        EXPECT_DOUBLE_EQ(value("SELECT PendientesEntrega FROM tbl_app_kardex WHERE Saldo = :n", e), 6);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_SaldosEntregaMercancia WHERE Id = :e AND Nota = :n AND "
                        "Cliente = 15",
                        e),
                  1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexentregamercancia WHERE Saldo = :e AND Cantidad = 4 AND "
                        "IdProd = 1 AND Producto = 'Taladro' AND Cliente = 15 AND Usuario = 2",
                        e),
                  1);
        const bool moves = setting == "1";
        // Setting "1" takes 4 from the 10 in stock. Setting "0" takes nothing, so the stock is
        // still 6 after the second round.
        EXPECT_DOUBLE_EQ(stock(1), 6);  // taken by the first round only
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexentregamercanciaInv WHERE Saldo = :n", e), moves ? 1 : 0);
        if (moves) {
            EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_kardexentregamercanciaInv WHERE Saldo = :n", e), 4);
            // ExAct counts the stock in all places after the movement: 6 left in the product's own
            // stock plus 5 in warehouse 2.
            EXPECT_DOUBLE_EQ(value("SELECT ExAct FROM tbl_app_kardexentregamercanciaInv WHERE Saldo = :n", e), 6 + 5);
        }
        EXPECT_EQ(sink.previewed.size(), moves ? 1u : 2u);  // the receipt
    }
}

TEST_P(Delivery, EachKindOfLineMovesItsOwnStock) {
    ctx->conf().ConfDescontarPendiente = "1";
    // In order: three of product 2 at a negative price, which are goods coming back, then products
    // 4 and 3, then two of product 1 from warehouse 2. Products 4 and 3 together take one of
    // product 1 and two of product 2.
    const QList<qint64> lines = note(700, {{2, 3, -50, 3}, {4, 1, 300, 1}, {3, 1, 400, 1}, {1, 2, 100, 2, 2}});
    messages.answers = {true};
    ASSERT_TRUE(delivery->deliver(700, {pick(lines[0], 3), pick(lines[1], 1), pick(lines[2], 1), pick(lines[3], 2)}));
    EXPECT_DOUBLE_EQ(stock(2), 10 + 3 - 2);  // goods taken back come in; the kit's two go out
    EXPECT_DOUBLE_EQ(stock(1), 10 - 1);      // the kit's one
    EXPECT_DOUBLE_EQ(stock(1, 2), 5 - 2);    // the line sold from warehouse 2
    // Stock rows for the products that hold their own stock only.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexentregamercanciaInv"), 2);
    // Each of the four lines leaves a delivery row, whether or not it leaves a stock row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexentregamercancia"), 4);
    EXPECT_TRUE(listed().isEmpty());  // every line handed over: the note leaves the list
}

TEST_P(Delivery, RefusalsStoreNothing) {
    const qint64 line = note(700, {{1, 10, 100, 4}})[0];
    EXPECT_FALSE(delivery->deliver(700, {}));
    EXPECT_EQ(messages.texts, QStringList{t::kSinSeleccion});
    // Another till handed some over meanwhile.
    messages.answers = {true};
    // 2 and 3 would each fit into the 4 pending, but together they make 5. The check therefore has
    // to add up picks of the same line. The queued yes rules out a declined question as the cause.
    EXPECT_FALSE(delivery->deliver(700, {pick(line, 2), pick(line, 3)}));
    EXPECT_EQ(messages.texts.last(), t::kMayorDisponible);
    messages.answers = {false};
    EXPECT_FALSE(delivery->deliver(700, {pick(line, 1)}));
    // Still 4 after an empty delivery, one that was too large and one the user declined.
    EXPECT_DOUBLE_EQ(value("SELECT PendientesEntrega FROM tbl_app_kardex"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_SaldosEntregaMercancia"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexentregamercancia"), 0);
    EXPECT_TRUE(sink.previewed.empty());
}

TEST_P(Delivery, NotesAreListedInThreeModesWithTheirDateAndTotal) {
    // Note 701 has nothing pending, so it stays out of the list even when asked for by number. 10
    // at 123.4 gives the 1,234.00 in the note's text.
    note(700, {{1, 10, 123.4, 10}});
    note(701, {{1, 1, 50, 0}});
    note(702, {{2, 2, 10, 1}}, 16);
    EXPECT_EQ(listed(), (QList<int>{700, 702}));
    EXPECT_EQ(listed({PendingNotesFilter::By::Note, 702}), QList<int>{702});
    EXPECT_EQ(listed({PendingNotesFilter::By::Note, 701}), QList<int>{});
    EXPECT_EQ(listed({PendingNotesFilter::By::Customer, 16}), QList<int>{702});
    EXPECT_EQ(DeliveryService::noteText(delivery->pendingNotes({})[0]), "700 - 03/May/2024 - $1,234.00");
    // No delivery is stored here, yet 6 come back as delivered. The figure is the quantity sold
    // less the quantity pending, 10 - 4, and is not read from delivery rows.
    ctx->cnn().exec("UPDATE tbl_app_kardex SET PendientesEntrega = 4 WHERE Saldo = 700");
    ASSERT_EQ(delivery->deliveredLines(700).size(), 1);
    EXPECT_DOUBLE_EQ(delivery->deliveredLines(700)[0].cantidadEntregada, 6);
}

TEST_P(Delivery, TheHistoryListsByNoteAndByPeriod) {
    const qint64 line = note(700, {{1, 10, 100, 10}})[0];
    messages.answers = {true, true};
    ASSERT_TRUE(delivery->deliver(700, {pick(line, 1)}));
    ASSERT_TRUE(delivery->deliver(700, {pick(line, 2)}));
    // Moves the first of the two deliveries back to 1 March so that the periods below can tell
    // them apart.
    ctx->cnn().exec(
        "UPDATE Tbl_App_SaldosEntregaMercancia SET Fecha = '2024-03-01 10:00:00' WHERE Id = "
        "(SELECT MIN(Id) FROM Tbl_App_SaldosEntregaMercancia)");
    const DeliveryHistory history(*ctx);
    EXPECT_EQ(history.deliveries("700", 0).size(), 2);
    // A period of 31 reaches only the recent delivery and 124 reaches both. 0 sets no limit, with
    // or without a note number.
    EXPECT_EQ(history.deliveries("", 31).size(), 1);
    EXPECT_EQ(history.deliveries("", 124).size(), 2);
    EXPECT_EQ(history.deliveries("", 0).size(), 2);
    EXPECT_EQ(history.lines(history.deliveries("", 31)[0].Id).rowCount(), 1);
}

TEST(DeliveryPicksTest, PicksComeOutOfTheAvailableAndGoBack) {
    DeliveryPicks picks;
    // Each entry holds a line Id, the quantity available and a name. `add` takes the row's
    // position and not the line Id.
    picks.load(700, {{11, 10, "Taladro"}, {12, 4, "Martillo"}});
    EXPECT_EQ(picks.add(1, 6), DeliveryPicks::Added::TooMuch);
    EXPECT_EQ(picks.add(1, 0), DeliveryPicks::Added::Ignored);
    // Two picks of the same line stay separate rows while both lower what is available: 10 - 2 - 3
    // = 5. Removing the second gives its 3 back, which makes 8.
    EXPECT_EQ(picks.add(0, 2), DeliveryPicks::Added::Yes);
    EXPECT_EQ(picks.add(0, 3), DeliveryPicks::Added::Yes);
    EXPECT_DOUBLE_EQ(picks.pending()[0].available, 5);
    ASSERT_EQ(picks.picked().size(), 2);
    EXPECT_EQ(picks.picked()[1].lineId, 11);
    picks.remove(1);
    EXPECT_DOUBLE_EQ(picks.pending()[0].available, 8);
    EXPECT_EQ(picks.picked().size(), 1);
    // Loading another note drops the picks, since their line Ids belong to the note before.
    picks.load(701, {});
    EXPECT_TRUE(picks.picked().isEmpty());
}

// Covers the TEST_P cases only. DeliveryPicksTest is a plain TEST and runs once.
MORVA_ON_BOTH_ENGINES(Delivery);

}  // namespace
}  // namespace morva::aftersales::test
