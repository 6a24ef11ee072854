/*
 * Checks what cancelling or deleting a sale, cancelling a remission and cancelling a withdrawal
 * leave in the database, in the messages and at the printer. A test seeds rows, sets the answer to
 * the coming question, calls the service and then reads the tables back with SQL. Stock is looked
 * at in two places: stock() for the general figure and tbl_app_existencias for the rows by
 * warehouse. Tests with two tills run the same cancellation twice through a Race and require that
 * the first one wins.
 */
#include <gtest/gtest.h>

#include "pos/aftersales/cancel/CancellationTexts.h"
#include "pos/aftersales/tests/CancellationFixture.h"
#include "schema/Database.h"
#include "tests/support/Race.h"

namespace morva::aftersales::test {
namespace {

namespace t = cancel_text;

TEST_P(CancellationTest, CancelsACreditSaleWhole) {
    creditSale1001();
    ctx->cnn().insert("tbl_app_kardexcredito", {{"Credito", 40}, {"Cantidad", 100}, {"Fecha", "2024-05-17 09:30:00"}});
    // The answer has to be set before the call, because cancelSale asks its question while it
    // runs.
    messages.answers = {true};

    ASSERT_TRUE(service().cancelSale(1001, "Cliente desistió")) << messages.texts.join('\n').toStdString();

    // The whole list is compared, so a further message after the question would fail the test too.
    EXPECT_EQ(messages.texts, QStringList{t::kEliminarVenta + "1001???"});
    // The sale's 2 units of 7501 take general stock from 10 to 12. Products 8100 and 8200 go from
    // 20 to 24 and from 3 to 4, the amounts that one kit 8000 takes of its components.
    EXPECT_DOUBLE_EQ(stock(7501), 12);
    EXPECT_DOUBLE_EQ(stock(8100), 24);
    EXPECT_DOUBLE_EQ(stock(8200), 4);
    EXPECT_DOUBLE_EQ(value("SELECT Existencia FROM tbl_app_existencias WHERE Producto = 7501 AND Almacen = 2"), 5);
    // The kit's components moved, yet the one re-entry row is that of 7501. Its ExAct of 17 equals
    // the 12 now in general stock plus the 5 in warehouse 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexCanceladasInv"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexCanceladasInv WHERE Codigo = 7501 AND Cantidad = 2 AND "
                    "Tipo = 'Cancelación' AND Usuario = 5 AND ExAct = 17 AND Saldo = 1001 AND Nombre = 'Jabón'"),
              1);
    // The wallet held 40 and gives back the 10 that the sale had credited. The movement is stored
    // as -10 with the resulting balance of 30.
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_Monedero WHERE Id = 3"), 30);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_KardexMonedero WHERE CodigoMonedero = 'MON0003' AND Nota = 1001 AND "
                    "CantidadAbonada = -10 AND Saldo = 30 AND Tipo = 'Cancelación' AND CantidadProducto = 2"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexcanceladas WHERE Saldo = 1001"), 2);
    // The copy keeps both people apart: Usuario is still the 2 who sold, UsuarioCancelacion the 5
    // who cancelled.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscanceladas WHERE Id = 1001 AND Usuario = 2 AND "
                    "UsuarioCancelacion = 5 AND Motivo = 'Cliente desistió' AND Total = 464"),
              1);
    // Sixteen characters reach as far as the minutes, and the T is replaced so that either way of
    // writing a date and time as text compares equal.
    EXPECT_EQ(text("SELECT FechaCancelacion FROM tbl_app_saldoscanceladas").left(16).replace('T', ' '),
              "2024-05-17 10:30");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldos"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardex"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Web_Acciones WHERE Id = 1001 AND Tabla = 'Tbl_App_Saldos' AND "
                    "Accion = 'C' AND Status = 'N'"),
              1);
    // The credit itself goes with the sale, but the history row stored for Credito 40 must survive
    // it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_credito"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexcredito WHERE Credito = 40"), 1);

    ASSERT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(sink.printed[0].printer, "TICKETS");
    // The sale and its lines are already gone at this point, so the ticket has to be built from
    // the cancelled copies. It has one row for each of the two lines, and NomUsuario names user 2,
    // who sold, not the one who cancelled.
    const report::ReportData ticket = service().cancellationTicket(1001);
    const report::DataSet* fdata = ticket.dataSet("Fdata");
    ASSERT_NE(fdata, nullptr);
    ASSERT_EQ(fdata->rowCount(), 2);
    EXPECT_EQ(fdata->value(0, fdata->fieldIndex("Barcode")).toString(), "R1001");
    EXPECT_EQ(fdata->value(0, fdata->fieldIndex("MotivoCan")).toString(), "Cliente desistió");
    EXPECT_EQ(fdata->value(0, fdata->fieldIndex("NomUsuario")).toString(), "Cajero Dos");
    EXPECT_NE(ticket.dataSet("FdatosCancelaciones"), nullptr);
}

// Each refusal stores nothing; the invoice is refused before the question.
TEST_P(CancellationTest, RefusesInvoicedNotesAndApprovedTopUps) {
    struct Case {
        qint64 nota;
        QString factura;
        const char* responseCode;  // of the note's top-up line; null: none
        QStringList messages;
    };
    // A Factura of "0" counts as not invoiced, so note 1002 gets as far as the question. There the
    // answer is yes, and it is the response code "000" of its top-up that refuses it.
    const Case cases[] = {
        {1001, "A-15", nullptr, {t::kNotaFacturada}},
        {1002, "0", "000", {t::kEliminarVenta + "1002???", t::kRecargaGenerada}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nota);
        sale(c.nota, 116, false, c.factura);
        line(c.nota, 7501, 1, 116);
        if (c.responseCode) {
            // A top-up is a line with product -1 whose Movimiento leads to the movement and,
            // through the same number, to its response. The note's number serves as the movement's
            // Id here.
            line(c.nota, -1, 1, 50, {{"Movimiento", c.nota}});
            ctx->cnn().insert("Tbl_Rec_Movimientos", {{"Id", c.nota}, {"Nota", c.nota}, {"Monto", 50}});
            ctx->cnn().insert("Tbl_Rec_Respuestas", {{"Movimiento", c.nota}, {"ResponseCode", c.responseCode}});
        }
        messages.texts.clear();
        messages.answers = {true};
        EXPECT_FALSE(service().cancelSale(c.nota, ""));
        EXPECT_EQ(messages.texts, c.messages);
    }
    // Both notes are still there with their 3 lines: one product line each and the top-up of 1002.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldos"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardex"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscanceladas"), 0);
    EXPECT_DOUBLE_EQ(stock(7501), 10);
    EXPECT_TRUE(sink.printed.empty());
}

TEST_P(CancellationTest, AnUnapprovedTopUpIsCancelledAndLeavesItsNote) {
    sale(1001, 50);
    line(1001, -1, 1, 50, {{"Movimiento", 78}});
    ctx->cnn().insert("Tbl_Rec_Movimientos", {{"Id", 78}, {"Nota", 1001}, {"Monto", 50}});
    // Any code but "000" would do to tell this case from the refused one above; the line, the
    // movement and the response are otherwise linked in the same way.
    ctx->cnn().insert("Tbl_Rec_Respuestas", {{"Movimiento", 78}, {"ResponseCode", "051"}});
    messages.answers = {true};
    ASSERT_TRUE(service().cancelSale(1001, ""));
    // Here count() reads the value of Nota instead of counting rows: the movement stays and its
    // note goes from 1001 to 0.
    EXPECT_EQ(count("SELECT Nota FROM Tbl_Rec_Movimientos WHERE Id = 78"), 0);
    // A top-up has no stock, so product -1 must not gain a warehouse row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_existencias"), 1);  // only 7501's
}

// Warehouse 2 without a row makes one; a negative price takes the goods out
// again; a service and a line without a product move nothing.
TEST_P(CancellationTest, MovesStockByTheLine) {
    // The last argument sells from warehouse 2, where 7501 has a row with 5 and 7502 has none.
    sale(1002, 100, false, "0", 2);
    line(1002, 7502, 3, 20);
    line(1002, 7501, 1, -10);
    line(1002, 9000, 1, 50);
    line(1002, 888888, 1, 40);
    line(1002, 0, 1, 0);
    line(1002, -1, 1, 30);
    messages.answers = {true};
    ASSERT_TRUE(service().cancelSale(1002, ""));
    // The row for 7502 is created with the 3 that come back. For 7501 the price of -10 turns the
    // direction round: 5 - 1 = 4, and its re-entry row below holds -1.
    EXPECT_DOUBLE_EQ(value("SELECT Existencia FROM tbl_app_existencias WHERE Producto = 7502 AND Almacen = 2"), 3);
    EXPECT_DOUBLE_EQ(value("SELECT Existencia FROM tbl_app_existencias WHERE Producto = 7501 AND Almacen = 2"), 4);
    // General stock of 7502 keeps its 4, because a sale from warehouse 2 is undone in that
    // warehouse alone.
    EXPECT_DOUBLE_EQ(stock(7502), 4);
    EXPECT_DOUBLE_EQ(stock(9000), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_existencias"), 2);
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_kardexCanceladasInv WHERE Codigo = 7501"), -1);
}

// What the sale moved comes back, as the sale moved it, and only a move
// that happened leaves a re-entry row with what moved.
TEST_P(CancellationTest, UndoingMovesWhatTheSaleMovedAndLogsOnlyThat) {
    sale(1004, 100, false, "0", 2);
    line(1004, 7502, 3, 20);
    line(1004, 8000, 2, 50);    // a kit sold in warehouse 2: its components' rows there
    line(1004, 9000, 1, 50);    // a service
    line(1004, 888888, 1, 40);  // a money line
    line(1004, 0, 1, 10);       // a generic product
    line(1004, -1, 1, 30);      // a top-up
    messages.answers = {true};
    ASSERT_TRUE(service().cancelSale(1004, ""));
    const auto warehouse2 = [this](qint64 producto) {
        return value("SELECT Existencia FROM tbl_app_existencias WHERE Producto = :p AND Almacen = 2",
                     {{"p", producto}});
    };
    // Two kits bring back 8 of 8100 and 2 of 8200, that is 4 and 1 for each kit. Neither component
    // had a row in warehouse 2, so the figures are exactly what moved.
    EXPECT_DOUBLE_EQ(warehouse2(7502), 3);
    EXPECT_DOUBLE_EQ(warehouse2(8100), 8);
    EXPECT_DOUBLE_EQ(warehouse2(8200), 2);
    EXPECT_DOUBLE_EQ(stock(8100), 20);  // general stock as it was
    EXPECT_DOUBLE_EQ(stock(8200), 3);
    EXPECT_DOUBLE_EQ(stock(9000), 0);
    // The kit's own code gets no row either: its stock is kept on the components.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_existencias WHERE Producto IN (8000, 9000, 888888, 0, -1)"), 0);
    // Of the six lines just 7502 leaves a re-entry row. The kit moves its components without one,
    // so this count is not a count of stock changes.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexCanceladasInv"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexCanceladasInv WHERE Codigo = 7502 AND Cantidad = 3"), 1);
}

TEST_P(CancellationTest, UndeliveredGoodsDoNotComeBack) {
    // With this setting on, units still pending delivery are left out of what a cancellation puts
    // back.
    ctx->conf().ConfDescontarPendiente = "1";
    sale(1003, 60);
    line(1003, 7502, 3, 20, {{"PendientesEntrega", 2}});
    line(1003, 7501, 1, 20, {{"PendientesEntrega", 1}});  // none delivered: nothing comes back
    messages.answers = {true};
    ASSERT_TRUE(service().cancelSale(1003, ""));
    // Of 3 units sold 2 are pending, so 1 comes back: 4 + 1 = 5. The line of 7501 has 1 - 1 = 0 to
    // give back, which leaves its stock at 10 and stores no re-entry row.
    EXPECT_DOUBLE_EQ(stock(7502), 5);
    EXPECT_DOUBLE_EQ(stock(7501), 10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexCanceladasInv"), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_kardexCanceladasInv WHERE Codigo = 7502"), 1);
}

// Two tills cancel one sale at once: its goods come back once.
TEST_P(CancellationTest, ASaleCancelledAtTwoTillsComesBackOnce) {
    sale(1005, 60);
    line(1005, 7502, 3, 20);
    bool cancelled[2] = {};
    QStringList shown[2];
    const auto cancelAt = [&](int n) {
        // n is captured by value because the inner lambda runs in race.run, after cancelAt has
        // returned and its parameter is gone. The results go to slot n, so the two tills never
        // write to the same element.
        return till([&, n](CancellationService& at, core::RecordedMessages& told) {
            cancelled[n] = at.cancelSale(1005, "");
            shown[n] = told.texts;
        });
    };
    morva::test::Race race(ctx->cnn().settings(), QStringLiteral("tbl_app_kardexCanceladasInv"),
                           QStringLiteral("INSERT"));
    race.run(cancelAt(0), cancelAt(1));
    EXPECT_TRUE(cancelled[0]) << shown[0].join('\n').toStdString();
    EXPECT_FALSE(cancelled[1]);
    // The last text is the one compared, since the question may have been shown before the
    // refusal.
    EXPECT_EQ(shown[1].last(), t::kYaNoExiste);
    // One cancellation makes 4 + 3 = 7; a second one getting through would make it 10.
    EXPECT_DOUBLE_EQ(stock(7502), 7);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexCanceladasInv"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscanceladas"), 1);
}

TEST_P(CancellationTest, AFailedCopyChangesNothing) {
    creditSale1001();
    // Makes the copy of the sale's header fail. The stock, the wallet, the re-entry rows and the
    // copied lines must then all read as before, so none of these steps may be stored on its own.
    failInserts("tbl_app_saldoscanceladas");
    messages.answers = {true};
    EXPECT_FALSE(service().cancelSale(1001, "x"));
    // The start of the text is enough, as what follows it may differ between engines.
    EXPECT_TRUE(messages.texts.last().startsWith("No se pudo guardar la operación"));
    EXPECT_DOUBLE_EQ(stock(7501), 10);
    EXPECT_DOUBLE_EQ(stock(8100), 20);
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_Monedero WHERE Id = 3"), 40);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexCanceladasInv"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexcanceladas"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldos"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_credito"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Web_Acciones"), 0);
    EXPECT_TRUE(sink.printed.empty());
}

TEST_P(CancellationTest, DeletingARecordKeepsNothingElse) {
    creditSale1001();
    messages.answers = {true};
    // Unlike cancelSale, this removes the sale, its lines and its credit without undoing what they
    // did: 7501 stays at 10 instead of rising to 12, the wallet keeps its 40, and there is no
    // copy, no web action and no ticket.
    ASSERT_TRUE(service().deleteSale(1001));
    EXPECT_EQ(messages.texts, QStringList{t::kBorrarVenta + "1001???"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldos"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardex"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_credito"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscanceladas"), 0);
    EXPECT_DOUBLE_EQ(stock(7501), 10);
    EXPECT_DOUBLE_EQ(value("SELECT Cantidad FROM tbl_app_Monedero WHERE Id = 3"), 40);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Web_Acciones"), 0);
    EXPECT_TRUE(sink.printed.empty());
}

TEST_P(CancellationTest, CancelsARemissionWithoutStock) {
    db::Database& d = ctx->cnn();
    d.insert("tbl_app_saldosremisiones",
             {{"Id", 7}, {"Fecha", "2024-05-17 09:00:00"}, {"Total", 40}, {"Activa", true}, {"Usuario", 2}});
    d.insert("tbl_app_kardexremisiones",
             {{"Saldo", 7}, {"Codigo", 7501}, {"Nombre", "Jabón"}, {"Cantidad", 2}, {"Precio", 20}, {"Subtotal", 40}});
    // Shows that the remission is listed while active, so that the cancellation below starts from
    // a document the screen can offer.
    ASSERT_EQ(service().remissions({}).size(), 1);
    messages.answers = {true};
    ASSERT_TRUE(service().cancelRemission(7));
    EXPECT_EQ(messages.texts, QStringList{t::kCancelarRemision});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldosRemisionescanceladas WHERE Id = 7 AND UsuarioCancelacion = 5 "
                    "AND FechaCancelacion IS NOT NULL AND Total = 40"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexRemisionesCanceladas WHERE Saldo = 7 AND Cantidad = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldosremisiones"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexremisiones"), 0);
    // The remission's line has 2 units of 7501, but cancelling it must not add them to stock.
    EXPECT_DOUBLE_EQ(stock(7501), 10);
}

// Two tills cancel one remission at once: it is recorded as cancelled once.
TEST_P(CancellationTest, ARemissionCancelledAtTwoTillsIsRecordedOnce) {
    ctx->cnn().insert("tbl_app_saldosremisiones",
                      {{"Id", 7}, {"Fecha", "2024-05-17 09:00:00"}, {"Total", 40}, {"Activa", true}, {"Usuario", 2}});
    ctx->cnn().insert("tbl_app_kardexremisiones", {{"Saldo", 7}, {"Codigo", 7501}, {"Cantidad", 2}, {"Precio", 20}});
    bool cancelled[2] = {};
    QStringList shown[2];
    const auto cancelAt = [&](int n) {
        return till([&, n](CancellationService& at, core::RecordedMessages& told) {
            cancelled[n] = at.cancelRemission(7);
            shown[n] = told.texts;
        });
    };
    // The race is tied to the insert of the cancelled lines, a write that belongs to the
    // cancellation itself. The second till must find the remission gone and copy nothing.
    morva::test::Race race(ctx->cnn().settings(), QStringLiteral("tbl_app_kardexRemisionesCanceladas"),
                           QStringLiteral("INSERT"));
    race.run(cancelAt(0), cancelAt(1));
    EXPECT_TRUE(cancelled[0]);
    EXPECT_FALSE(cancelled[1]);
    EXPECT_EQ(shown[1].last(), t::kYaNoExiste);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldosRemisionescanceladas"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexRemisionesCanceladas"), 1);
}

TEST_P(CancellationTest, CancelsAWithdrawalOnlyOnYes) {
    ctx->cnn().insert("tbl_app_KardexRetiros", {{"Id", 4},
                                                {"Fecha", "2024-05-17 09:00:00"},
                                                {"Cantidad", 200},
                                                {"Responsable", "Luis"},
                                                {"Motivo", 0},
                                                {"Usuario", 2},
                                                {"Corte", false}});
    // A no has to return false and leave the withdrawal listed; the same call with a yes then
    // takes it off the list.
    messages.answers = {false};
    EXPECT_FALSE(service().cancelWithdrawal(4));
    ASSERT_EQ(service().withdrawals().size(), 1);
    EXPECT_EQ(service().withdrawals()[0].UsuarioNom, "Cajero Dos");
    messages.answers = {true};
    EXPECT_TRUE(service().cancelWithdrawal(4));
    EXPECT_TRUE(service().withdrawals().isEmpty());
}

TEST_P(CancellationTest, ListsSalesByNumberOrPeriod) {
    sale(1001, 10);
    // This sale is from April, well before the fixture's day in May, so the period of 1 leaves it
    // out and the empty filter brings it in.
    ctx->cnn().insert("tbl_app_saldos", {{"Id", 900},
                                         {"Fecha", "2024-04-01 09:00:00"},
                                         {"Tipo", "Venta"},
                                         {"Total", 5},
                                         {"Factura", "0"},
                                         {"Usuario", 2},
                                         {"Apartado", true}});
    EXPECT_EQ(service().sales({std::nullopt, 1}).size(), 1);
    const QList<DocumentRow> all = service().sales({});
    ASSERT_EQ(all.size(), 2);
    // The order is part of what the screen gets: the later sale 1001 comes before the older 900.
    EXPECT_EQ(all[0].Id, 1001);
    EXPECT_EQ(all[0].UsuarioNom, "Cajero Dos");
    EXPECT_TRUE(all[1].Apartado);
    // Sale 900 lies outside the period of 1, so a filter that joined number and period would find
    // nothing.
    EXPECT_EQ(service().sales({900, 1}).size(), 1);
}

// Runs the tests of CancellationTest itself. A class derived from it is a suite of its own to
// GoogleTest and needs its own instantiation.
MORVA_ON_BOTH_ENGINES(CancellationTest);

}  // namespace
}  // namespace morva::aftersales::test
