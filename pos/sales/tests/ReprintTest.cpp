/*
 * Tests what can be done with a note after its sale: changing its payment method, customer or
 * salesperson, printing it again and finding it in the reprint lists. The database tests insert
 * rows, call the class under test, then read the tables back or look into the recording sink for
 * printed and previewed documents. Answers to confirmation questions go into messages.answers
 * before a reassignment, and the texts shown are collected in messages.texts. The payment method
 * choice is tested first on its own, in memory.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>

#include "pos/devices/PrintRule.h"
#include "pos/sales/tests/TicketFixture.h"
#include "pos/sales/tickets/ReprintDocuments.h"
#include "pos/sales/tickets/ReprintLists.h"
#include "pos/sales/tickets/ReprintReassign.h"
#include "pos/sales/tickets/TicketData.h"
#include "schema/SqlTime.h"
#include "tests/support/Race.h"

namespace morva::sales::test {
namespace {

// A plain TEST, since the choice needs no database. Each case starts from an empty choice, so
// nothing ticked in one case carries over to the next.
TEST(ReprintPaymentChoice, BoxesBuildTheMethodTextInTheOrderTicked) {
    using B = PaymentBox;
    struct Step {
        B box;
        bool ticked;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        QString text;
    };
    // The text follows the order of the clicks, not the numeric codes: debit and then cash gives
    // 28 before 01. Otros and NA exclude the rest: ticking Otros drops the cash and transfer
    // ticked before it, ticking NA drops Otros, and ticking a card drops NA.
    const Case cases[] = {
        {"debit then cash", {{B::TarjetaDebito, true}, {B::Efectivo, true}}, "28-Tarjeta de Débito,01-Efectivo"},
        {"unticking removes", {{B::Efectivo, true}, {B::Cheque, true}, {B::Efectivo, false}}, "02-Cheque Nominativo"},
        {"others empties the list", {{B::Efectivo, true}, {B::Transferencia, true}, {B::Otros, true}}, "99-Otros"},
        {"a method unticks NA", {{B::NA, true}, {B::TarjetaCredito, true}}, "04-Tarjeta de Crédito"},
        {"NA unticks others", {{B::Otros, true}, {B::NA, true}}, "NA"},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure, which the line number inside the loop would not reveal.
        SCOPED_TRACE(c.name);
        PaymentMethodChoice choice;
        for (const Step& step : c.steps) choice.setTicked(step.box, step.ticked);
        EXPECT_EQ(choice.methodText(), c.text);
        // NA counts as a choice too, so no case here ends up empty; a choice nobody has touched
        // does.
        EXPECT_FALSE(choice.empty());
    }
    EXPECT_TRUE(PaymentMethodChoice().empty());
}

class Reprints : public TicketTest {
protected:
    // The column name is put into the SQL text because a placeholder can stand for a value but not
    // for an identifier. The note number is bound as usual.
    QVariant noteValue(int nota, const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM tbl_app_saldos WHERE Id = :nota").arg(column),
                           {{"nota", nota}});
    }
    // Reads the debt from the first cell of the customer debt report, so the tests check a
    // reassignment through the figure the report shows and not just through the note's row.
    double debtOf(int cliente) {
        const report::DataSet debt = customerDebt(db(), cliente);
        return debt.value(0, 0).toDouble();
    }
    // Builds a new object for each call on the fixture's connection and messages, so an answer set
    // in messages.answers beforehand reaches the confirmation.
    NoteReassign reassign() { return NoteReassign(db(), messages); }
};

TEST_P(Reprints, PaymentMethodReassignedStoresTheTenderOfTheFirstMethodAndTheInvoice) {
    insertNote(150, 150, false, 0);
    // Links the note to the invoice with folio 77. Folio 78 is the control: it starts with the
    // same method and must keep it, which shows that the update is limited to the note's own
    // invoice.
    db().exec("UPDATE tbl_app_saldos SET Factura = '77' WHERE Id = 150");
    db().insert("Tbl_App_CFDIs", {{"Folio", "77"}, {"MetodoPago", "01-Efectivo"}});
    db().insert("Tbl_App_CFDIs", {{"Folio", "78"}, {"MetodoPago", "01-Efectivo"}});
    PaymentMethodChoice choice;
    choice.setTicked(PaymentBox::TarjetaDebito, true);
    choice.setTicked(PaymentBox::Efectivo, true);
    messages.answers = {true};
    EXPECT_TRUE(reassign().paymentMethod(150, choice, "4321"));
    EXPECT_EQ(messages.texts, QStringList{kConfirmaReasignar});
    EXPECT_EQ(noteValue(150, "MetodoPago").toString(), "28-Tarjeta de Débito,01-Efectivo");
    EXPECT_EQ(noteValue(150, "Cuenta").toString(), "4321");
    // Debit was ticked first, so the whole 150 goes to the card column. Cash is second in the list
    // and gets nothing, although the method text names both.
    EXPECT_DOUBLE_EQ(noteValue(150, "Tarjeta").toDouble(), 150);
    for (const char* zero : {"Efectivo", "EfectivoPagado", "Cambio", "Cheque"})
        EXPECT_DOUBLE_EQ(noteValue(150, zero).toDouble(), 0) << zero;
    EXPECT_EQ(db().scalar("SELECT MetodoPago FROM Tbl_App_CFDIs WHERE Folio = '77'").toString(),
              "28-Tarjeta de Débito,01-Efectivo");
    EXPECT_EQ(db().scalar("SELECT MetodoPago FROM Tbl_App_CFDIs WHERE Folio = '78'").toString(), "01-Efectivo");

    // Reassigning again has to undo the first tender: the 150 moves to Efectivo and
    // EfectivoPagado, and Tarjeta goes back to 0. The choice is emptied first, otherwise debit
    // would still lead the list.
    choice = {};
    choice.setTicked(PaymentBox::Efectivo, true);
    messages.answers = {true};
    reassign().paymentMethod(150, choice, "");
    EXPECT_EQ(noteValue(150, "MetodoPago").toString(), "01-Efectivo");
    EXPECT_DOUBLE_EQ(noteValue(150, "Efectivo").toDouble(), 150);
    EXPECT_DOUBLE_EQ(noteValue(150, "EfectivoPagado").toDouble(), 150);
    EXPECT_DOUBLE_EQ(noteValue(150, "Tarjeta").toDouble(), 0);
}

// A return at another till lowers the note while its method is reassigned:
// the tender written follows the lowered total.
TEST_P(Reprints, AReassignedTenderFollowsAReturnMadeMeanwhile) {
    insertNote(150, 150, false, 0);
    PaymentMethodChoice cash;
    cash.setTicked(PaymentBox::Efectivo, true);
    // Both callbacks receive a connection of their own. The first plays the return of 50, the
    // second the reassignment; the latter builds its own NoteReassign because reassign() is tied
    // to the fixture's connection.
    morva::test::Race(testDb().settings(), QStringLiteral("tbl_app_saldos"), QStringLiteral("UPDATE"))
        .run(
            [](std::unique_ptr<db::Database> at) {
                at->exec("UPDATE tbl_app_saldos SET Total = Total - 50, Efectivo = Efectivo - 50 WHERE Id = 150");
            },
            [&](std::unique_ptr<db::Database> at) {
                core::RecordedMessages told;
                told.answers = {true};
                EXPECT_TRUE(NoteReassign(*at, told).paymentMethod(150, cash, ""));
            });
    // 150 - 50 leaves 100. The return does not touch EfectivoPagado, so its 100 shows that the
    // reassignment worked from the lowered total; with the total from before the return it would
    // read 150.
    EXPECT_DOUBLE_EQ(noteValue(150, "Total").toDouble(), 100);
    EXPECT_DOUBLE_EQ(noteValue(150, "Efectivo").toDouble(), 100);
    EXPECT_DOUBLE_EQ(noteValue(150, "EfectivoPagado").toDouble(), 100);
}

TEST_P(Reprints, PaymentMethodNAOnACreditNoteRefusalsAndNo) {
    insertNote(160, 500, true, 5);
    PaymentMethodChoice none;
    // With nothing ticked the call is refused with the request to choose a method, and no
    // confirmation is asked: that text is the only one shown.
    EXPECT_FALSE(reassign().paymentMethod(160, none, ""));
    EXPECT_EQ(messages.texts, QStringList{kSeleccionaMetodo});

    PaymentMethodChoice na;
    na.setTicked(PaymentBox::NA, true);
    // Answering no makes the call return false and leaves the method empty, so the later yes
    // starts from an unchanged note.
    messages.answers = {false};
    EXPECT_FALSE(reassign().paymentMethod(160, na, "9"));
    EXPECT_EQ(noteValue(160, "MetodoPago").toString(), "");

    messages.answers = {true};
    EXPECT_TRUE(reassign().paymentMethod(160, na, "9"));
    EXPECT_EQ(noteValue(160, "MetodoPago").toString(), "NA");
    EXPECT_EQ(noteValue(160, "Cuenta").toString(), "9");
    EXPECT_DOUBLE_EQ(noteValue(160, "Cambio").toDouble(), 500);

    // A credit note keeps its tender whatever the method.
    PaymentMethodChoice cash;
    cash.setTicked(PaymentBox::Efectivo, true);
    messages.answers = {true};
    reassign().paymentMethod(160, cash, "");
    EXPECT_DOUBLE_EQ(noteValue(160, "Efectivo").toDouble(), 0);
    EXPECT_DOUBLE_EQ(noteValue(160, "Cambio").toDouble(), 500);
}

TEST_P(Reprints, ReassigningOnlyTheSalespersonKeepsTheCustomerAndTheDebt) {
    insertNote(160, 500, true, 5, 0);
    db().insert("tbl_app_clientes", {{"Id", 6}, {"Nombre", "Otro Cliente"}});
    messages.answers = {true};
    // An empty optional means "keep what the note has", so here only the salesperson changes and
    // customer 5 still owes the 500.
    EXPECT_TRUE(reassign().customerAndSeller(160, std::nullopt, 1));
    EXPECT_EQ(noteValue(160, "Vendedor").toInt(), 1);
    EXPECT_EQ(noteValue(160, "Cliente").toInt(), 5);
    EXPECT_DOUBLE_EQ(debtOf(5), 500);

    messages.answers = {true};
    // The debt follows the note: once it belongs to customer 6, customer 5 owes 0 and customer 6
    // owes the 500. The salesperson set before stays.
    EXPECT_TRUE(reassign().customerAndSeller(160, 6, std::nullopt));
    EXPECT_EQ(noteValue(160, "Cliente").toInt(), 6);
    EXPECT_EQ(noteValue(160, "Vendedor").toInt(), 1);
    EXPECT_DOUBLE_EQ(debtOf(5), 0);
    EXPECT_DOUBLE_EQ(debtOf(6), 500);

    messages.answers = {false};
    EXPECT_FALSE(reassign().customerAndSeller(160, 5, 0));
    EXPECT_EQ(noteValue(160, "Cliente").toInt(), 6);
}

TEST_P(Reprints, NoteReprintChoosesTheDocumentByCreditAndLayaway) {
    insertNote(170, 300, true, 5);
    insertNote(171, 400, true, 5);
    // Note 171 is both on credit and a layaway. It must print with the layaway settings, so the
    // layaway mark takes precedence over credit.
    db().exec("UPDATE tbl_app_saldos SET Apartado = :si WHERE Id = 171", {{"si", true}});
    conf.ConfImpVentaCredito = 1;
    conf.ConfHImpVentaCredito = 1;
    conf.ConfCImpVentaCredito = 1;
    conf.ConfImpApartado = 2;
    conf.ConfHImpApartado = 1;
    conf.ConfCImpApartado = 2;
    conf.ConfNImpApartado = QStringLiteral("Apartados");
    // A decoy: if a note were printed with the plain sale settings, five copies would show up
    // instead of the one and two expected below.
    conf.ConfCImpVenta = 5;
    conf.ConfHImpVenta = 1;
    const TicketContext ticket = context();  // the reprint keeps a reference to it
    Reprint reprint(ticket);
    EXPECT_TRUE(reprint.note(170));
    ASSERT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(sink.printed[0].printer, "Creditos");
    EXPECT_TRUE(documentText(sink.printed[0].document).contains("Nota de Crédito: 170"));

    // Empties the sink so that the count and the indexes below belong to note 171 alone.
    sink = {};
    EXPECT_TRUE(reprint.note(171)) << messages.texts.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(sink.printed.size(), 2u);
    // Two copies need one prompt between them. As this is the only text so far, the credit note
    // before it printed without a message.
    EXPECT_EQ(messages.texts, QStringList{devices::kSiguienteCopia});
    EXPECT_EQ(sink.printed[0].printer, "Apartados");
    EXPECT_DOUBLE_EQ(pageWidth(sink.printed[0]), 215.9);
    EXPECT_TRUE(documentText(sink.printed[0].document).contains("María Cliente"));
}

TEST_P(Reprints, CashNotePlainTextCopyShowsTheNoteTotalAndWhoReprints) {
    conf.ConfImpVenta = 3;
    conf.ConfHImpVenta = 1;
    conf.ConfCImpVenta = 1;
    // Fixes the time so that the printed date is known; the month comes out as its Spanish
    // abbreviation, Ene.
    clock.set(QDateTime(QDate(2027, 1, 5), QTime(9, 5)));
    // The temporary context lives until the end of this statement, so the reference held by
    // Reprint is still valid while note() runs. A Reprint kept in a variable needs a named
    // context, as in the other tests.
    EXPECT_TRUE(Reprint(context()).note(1001));
    QFile file(path("ticket.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
    // The checks go by position: a line added to or removed from the ticket's heading shifts these
    // indexes.
    EXPECT_EQ(lines[9], "05/Ene/2027 09:05");
    EXPECT_EQ(lines[10], "Le Atendio: Cajero Uno");
    EXPECT_EQ(lines[18], "                       Total:      $269.58");
}

TEST_P(Reprints, NotesThatCannotBeReprintedShowTheMessage) {
    insertNote(180, -50, false, 0);
    const TicketContext ticket = context();  // the reprint keeps a reference to it
    Reprint reprint(ticket);
    conf.ConfHImpVenta = 1;
    conf.ConfCImpVenta = 1;
    // Three notes to refuse: number 0, number 999, which was not inserted here, and 180 with its
    // negative total of -50. The texts are cleared on each round so that exactly one message is
    // expected per note.
    for (int nota : {0, 999, 180}) {
        messages.texts.clear();
        EXPECT_FALSE(reprint.note(nota)) << nota;
        EXPECT_EQ(messages.texts, QStringList{kNoReimprimible}) << nota;
    }
    EXPECT_TRUE(sink.printed.empty());
}

TEST_P(Reprints, TransferAndRemissionReprints) {
    const QString fecha = db::sqlDateTime(clock.now());
    db().insert("tbl_app_saldostraspasos",
                {{"Id", 3}, {"Total", 232}, {"Fecha", fecha}, {"Cliente", 2}, {"Credito", false}});
    // Saldo holds the Id of the header row, here 3, and ties the line to its transfer. The amounts
    // agree: 2 x 116 = 232.
    db().insert("tbl_app_kardextraspasos", {{"Codigo", 7501},
                                            {"Nombre", "Refresco 600ml"},
                                            {"Precio", 116},
                                            {"Cantidad", 2},
                                            {"Subtotal", 232},
                                            {"Total", 232},
                                            {"Fecha", fecha},
                                            {"Saldo", 3},
                                            {"Usuario", 1},
                                            {"PrecioSIVA", 100}});
    db().insert("tbl_app_saldosremisiones", {{"Id", 5},
                                             {"Total", 37.58},
                                             {"Fecha", fecha},
                                             {"Cliente", 5},
                                             {"Credito", false},
                                             {"Corte", false},
                                             {"Activa", true}});
    // 3 x 12.528 is 37.584, stored as 37.58; the amount in words checked below comes from that,
    // thirty-seven pesos and 58/100.
    db().insert("tbl_app_kardexremisiones", {{"Codigo", 7502},
                                             {"Nombre", "Galletas Marías"},
                                             {"Precio", 12.528},
                                             {"Cantidad", 3},
                                             {"Subtotal", 37.58},
                                             {"Total", 37.58},
                                             {"Fecha", fecha},
                                             {"Saldo", 5},
                                             {"Usuario", 1},
                                             {"Corte", false}});
    conf.ConfImpTraspaso = 1;
    conf.ConfHImpTraspaso = 1;
    conf.ConfCImpTraspaso = 1;
    conf.ConfImpRemision = 1;
    // The 2 sends the remission to the preview, while the transfer with 1 goes to the printer;
    // that is why the test looks in sink.previewed for it.
    conf.ConfHImpRemision = 2;
    const TicketContext ticket = context();  // the reprint keeps a reference to it
    Reprint reprint(ticket);
    EXPECT_TRUE(reprint.transfer(3));
    ASSERT_EQ(sink.printed.size(), 1u);
    const QString transfer = documentText(sink.printed[0].document);
    EXPECT_TRUE(transfer.contains("Le Atendió: Admin")) << transfer.toStdString();
    EXPECT_TRUE(transfer.contains("7501"));
    EXPECT_TRUE(reprint.remission(5));
    ASSERT_EQ(sink.previewed.size(), 1u);
    const QString remission = documentText(sink.previewed[0].document);
    EXPECT_TRUE(remission.contains("RR5RR")) << remission.toStdString();
    EXPECT_TRUE(remission.contains("María Cliente"));
    EXPECT_TRUE(remission.contains("TREINTA Y SIETE PESOS 58/100 M.N."));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

TEST_P(Reprints, ListsFindByNumberTextOrPeriodAndMarkCancelledNotes) {
    insertNote(100, 10, false, 0);
    // The doubled quote is SQL's way of writing one, so the stored text is Pedido de O'Brien. The
    // date three years back puts the note outside the period used below.
    db().exec("UPDATE tbl_app_saldos SET Fecha = :fecha, InfoExtra = 'Pedido de O''Brien' WHERE Id = 100",
              {{"fecha", db::sqlDateTime(clock.now().addYears(-3))}});
    db().insert("tbl_app_saldoscanceladas", {{"Id", 90},
                                             {"Total", 20},
                                             {"Fecha", db::sqlDateTime(clock.now())},
                                             {"Tipo", "Venta"},
                                             {"FechaCancelacion", db::sqlDateTime(clock.now())},
                                             {"Credito", false},
                                             {"Corte", false},
                                             {"Apartado", false}});
    ReprintLists lists(db(), clock);
    // Collects the Ids in the order of the rows, so the comparisons check the sorting as well as
    // the contents.
    auto ids = [](QSqlQuery query) {
        QList<int> out;
        while (query.next()) out << query.value("Id").toInt();
        return out;
    };
    EXPECT_EQ(ids(lists.notes("", "", 1)), (QList<int>{1001, 90}));
    // Searching by number or by text ignores the period: the old note 100 is found although the
    // third argument is 1. A number that can't be read, such as 1x, finds nothing instead of
    // listing everything.
    EXPECT_EQ(ids(lists.notes("100", "", 1)), QList<int>{100});
    EXPECT_EQ(ids(lists.notes("1x", "", 1)), QList<int>{});
    EXPECT_EQ(ids(lists.notes("", "o'brien", 1)), QList<int>{100});
    // With period 0 the old note appears as well, and it comes last, after 90, so the list is not
    // sorted by number.
    EXPECT_EQ(ids(lists.notes("", "", 0)), (QList<int>{1001, 90, 100}));
    QSqlQuery cancelled = lists.notes("90", "", 1);
    ASSERT_TRUE(cancelled.next());
    // Live and cancelled notes come from one query; the cancellation date tells them apart.
    EXPECT_TRUE(ReprintLists::cancelled(cancelled.value("fechacancelacion")));
    QSqlQuery live = lists.notes("1001", "", 1);
    ASSERT_TRUE(live.next());
    EXPECT_FALSE(ReprintLists::cancelled(live.value("fechacancelacion")));
    QSqlQuery lines = lists.noteLines(1001);
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.value("Nombre").toString(), "Refresco 600ml");
}

}  // namespace

// TEST_P only defines the tests. Without this instantiation none of the Reprints tests would run.
MORVA_ON_BOTH_ENGINES(Reprints);

}  // namespace morva::sales::test
