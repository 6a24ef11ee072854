/*
 * Drives the reprint screen opened from the sales screen: finding a note, printing it again and
 * showing the lines of notes, remissions and transfers. The printer port is set to a file, so
 * ticket() can read what was printed and compare the original with the reprint. The reprint screen
 * is modal, so inReprint queues the steps before clicking the button that opens it. Sales are made
 * through the payment panel, while cancelled notes, remissions and transfers are inserted straight
 * into their tables.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <tuple>

#include "pos/core/AppContext.h"
#include "pos/devices/testing/RecordingSink.h"
#include "pos/sales/reprint/Reimpresion.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/tests/VentasScreenFixture.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales::test {
namespace {

class ReimpresionScreenTest : public VentasScreenTest {
protected:
    void SetUpWithDatabase() override {
        // The base set-up has to come first: the lines below change the configuration held by
        // `ctx`.
        VentasScreenTest::SetUpWithDatabase();
        ctx->conf().ConfImpVenta = 3;  // the plain-text copy
        ctx->conf().ConfHImpVenta = 1;
        ctx->conf().ConfCImpVenta = 1;
        ctx->conf().ConfPuertoImpresora = home() + "/ticket.txt";
    }
    QStringList ticket() {
        QFile file(ctx->conf().ConfPuertoImpresora);
        // Nothing printed since the last call means no file, and the list is empty.
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
        // Removing the file makes each call return only what was printed after the previous one.
        file.remove();
        return lines;
    }
    // Opens "Re&impresión" of the sales screen and runs `steps` in it.
    void inReprint(TFrmVentas* v, const std::function<void(TFrmReimpresion&)>& steps) {
        bool shown = false;
        // Queued before the click, because the click returns only after the screen closes. For the
        // same reason capturing the locals by reference is enough.
        QTimer::singleShot(0, [&] {
            auto* screen = qobject_cast<TFrmReimpresion*>(QApplication::activeModalWidget());
            if (!screen) return;
            shown = true;
            steps(*screen);
            screen->close();
        });
        v->BitBtn3->click();
        EXPECT_TRUE(shown);
    }
    static QStringList ids(QTableWidget* grid) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, 0)->text();
        return out;
    }

    // The sales screen is given only a pointer to it; as a fixture member it outlives the screens
    // that a test closes at its end.
    devices::test::RecordingSink sink;
};

TEST_P(ReimpresionScreenTest, ANoteFoundByNumberOrDateReprintsAsItWasPrinted) {
    clock.set(QDateTime(QDate(2026, 12, 16), QTime(12, 30)));
    openAs(cashier() << 2);
    TFrmVentas* v = openVentas();
    ASSERT_TRUE(v);
    v->sink = &sink;
    // Two units of 7501; the empty entry after it opens the payment panel, where 300 covers the
    // total of 232.
    type(v, "2*7501");
    type(v, "");
    v->GroupBox1->Edit3->setText("300");
    v->GroupBox1->BitBtn1->click();
    // The note just stored has the highest Id. With no note stored the text is empty, and the
    // assertion prints the messages shown meanwhile.
    const QString nota = ctx->cnn().scalar("SELECT MAX(Id) FROM tbl_app_saldos").toString();
    ASSERT_FALSE(nota.isEmpty()) << messages.texts.join('\n').toStdString();
    const QStringList printed = ticket();
    ASSERT_GT(printed.size(), 12);

    // Moves from 12:30 to 14:35 on the same day, so the note stays within "Último Día" while the
    // reprint gets a time of its own.
    clock.set(clock.now().addSecs(2 * 3600 + 5 * 60));
    // The same user under another name, so that the attendant's line must differ on the reprint.
    ctx->session().logIn(ctx->session().ConfUsuario(), "Otra Cajera");
    inReprint(v, [&](TFrmReimpresion& r) {
        EXPECT_EQ(r.CmbDias->currentText(), "Último Día");
        EXPECT_EQ(ids(r.DBGrid1), QStringList{nota});  // today's notes
        // A number that no note has empties the list; the real number then brings the note back,
        // this time through the button instead of Return.
        QTest::keyClicks(r.Edit1, "999");
        QTest::keyClick(r.Edit1, Qt::Key_Return);
        EXPECT_TRUE(ids(r.DBGrid1).isEmpty());
        r.Edit1->setText(nota);
        r.BtnBuscar->click();
        ASSERT_EQ(ids(r.DBGrid1), QStringList{nota});
        EXPECT_TRUE(r.BitBtn3->isEnabled());
        r.BitBtn3->click();
    });
    const QStringList reprinted = ticket();
    ASSERT_EQ(reprinted.size(), printed.size());
    const int at = reprinted.indexOf(QRegularExpression("Le Atendio: .*"));
    // The date is printed on the line just before the attendant, so the match must not be the
    // first line.
    ASSERT_GT(at, 0);
    EXPECT_EQ(reprinted[at], "Le Atendio: Otra Cajera");
    EXPECT_EQ(reprinted[at - 1], "16/Dic/2026 14:35");
    EXPECT_NE(reprinted[at - 1], printed[at - 1]);
    // Apart from the date and the attendant, the reprint must equal the original line by line.
    for (int i = 0; i < reprinted.size(); ++i) {
        if (i != at && i != at - 1) {
            EXPECT_EQ(reprinted[i], printed[i]) << i;
        }
    }
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    closeChildren();
}

TEST_P(ReimpresionScreenTest, ACancelledNoteCannotBeReprintedFromItsButton) {
    // Cancelled notes are kept in a table of their own, and the list has to show them as well.
    ctx->cnn().insert("tbl_app_saldoscanceladas", {{"Id", 90},
                                                   {"Total", 20},
                                                   {"Fecha", db::sqlDateTime(clock.now())},
                                                   {"Tipo", "Venta"},
                                                   {"FechaCancelacion", db::sqlDateTime(clock.now())},
                                                   {"Credito", false},
                                                   {"Corte", false},
                                                   {"Apartado", false}});
    openAs(cashier() << 2);
    TFrmVentas* v = openVentas();
    v->sink = &sink;
    inReprint(v, [&](TFrmReimpresion& r) {
        ASSERT_EQ(ids(r.DBGrid1), QStringList{"90"});
        EXPECT_EQ(r.DBGrid1->item(0, 0)->background().color(), QColor(255, 119, 122));
        EXPECT_FALSE(r.BitBtn3->isEnabled());
        EXPECT_FALSE(r.GroupBox3->isEnabled());  // no module 154
    });
    closeChildren();
}

// The lines of the selected note or remission under the list: on request,
// or following the selection while "Siempre Mostrar Detalle" is ticked; a
// transfer's lines always follow.
TEST_P(ReimpresionScreenTest, DetailGridsShowTheSelectedDocumentsLines) {
    // Longer than the 255 characters expected back in the detail grid further down.
    const QString longName = QString(300, 'G');
    addProduct(7600, longName, 5);
    const QString fecha = db::sqlDateTime(clock.now());
    ctx->cnn().insert("tbl_app_saldosremisiones", {{"Id", 5},
                                                   {"Total", 37.58},
                                                   {"Fecha", fecha},
                                                   {"Cliente", 0},
                                                   {"Credito", false},
                                                   {"Corte", false},
                                                   {"Activa", true}});
    ctx->cnn().insert("tbl_app_saldostraspasos",
                      {{"Id", 3}, {"Total", 232}, {"Fecha", fecha}, {"Cliente", 2}, {"Credito", false}});
    // Same date as transfer 3, so the list can only order the two by Id: 4 comes before 3.
    ctx->cnn().insert("tbl_app_saldostraspasos",
                      {{"Id", 4}, {"Total", 10}, {"Fecha", fecha}, {"Cliente", 2}, {"Credito", false}});
    // Each line belongs to its document through Saldo. The products differ, so the code or name
    // shown tells whose lines are in the grid.
    for (const auto& [table, saldo, codigo] :
         {std::tuple{"tbl_app_kardexremisiones", 5, 7502}, std::tuple{"tbl_app_kardextraspasos", 3, 7501},
          std::tuple{"tbl_app_kardextraspasos", 4, 7600}})
        ctx->cnn().insert(table, {{"Codigo", codigo},
                                  {"Nombre", "Línea " + QString::number(codigo)},
                                  {"Precio", 12.5},
                                  {"Cantidad", 3},
                                  {"Subtotal", 37.5},
                                  {"Total", 37.5},
                                  {"Fecha", fecha},
                                  {"Saldo", saldo},
                                  {"Usuario", 1}});
    openAs(cashier() << 2);
    TFrmVentas* v = openVentas();
    v->sink = &sink;
    // Two separate notes, each paid and closed before the next, so the note for 7600 gets the
    // higher Id.
    for (const char* code : {"2*7501", "7600"}) {
        type(v, code);
        type(v, "");
        v->GroupBox1->Edit3->setText("300");
        v->GroupBox1->BitBtn1->click();
    }
    ASSERT_EQ(ctx->cnn().scalar("SELECT COUNT(*) FROM tbl_app_saldos").toInt(), 2)
        << messages.texts.join('\n').toStdString();
    const auto column = [](QTableWidget* grid, int col) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, col)->text();
        return out;
    };
    // Every list shows its dates as the rest of the program does, on both engines.
    const QString shownDate = clock.now().toString("dd/MM/yyyy HH:mm:ss");
    inReprint(v, [&](TFrmReimpresion& r) {
        ASSERT_EQ(r.DBGrid1->rowCount(), 2);  // newest first: the long name, then the drinks
        // Both notes were stored without moving the clock, so the same date is expected twice.
        EXPECT_EQ(column(r.DBGrid1, 1), QStringList(2, shownDate));
        EXPECT_FALSE(r.NoteLines->isVisible());
        EXPECT_FALSE(r.ChkDetalle->isChecked());
        // On request, the lines appear for the selected note and the button gives way to them.
        r.BtnDetalle->click();
        EXPECT_TRUE(r.NoteLines->isVisible());
        EXPECT_FALSE(r.BtnDetalle->isVisible());
        EXPECT_EQ(column(r.NoteLines, 1), QStringList{longName.left(255)});
        EXPECT_EQ(r.NoteLines->horizontalHeaderItem(5)->text(), "Pendientes de Entrega");
        const QHeaderView* header = r.NoteLines->horizontalHeader();
        // The column must be wider than its caption, or the header would be cut.
        EXPECT_GT(header->sectionSize(5), header->fontMetrics().horizontalAdvance("Pendientes de Entrega"));

        r.DBGrid1->setCurrentCell(1, 0);  // without the box the detail goes away
        EXPECT_FALSE(r.NoteLines->isVisible());
        EXPECT_TRUE(r.BtnDetalle->isVisible());
        // Ticking the box shows the lines at once for the note already selected: 2 units at
        // $116.00, the price with tax.
        r.ChkDetalle->setChecked(true);
        EXPECT_TRUE(r.NoteLines->isVisible());
        EXPECT_EQ(column(r.NoteLines, 0), QStringList{"2"});
        EXPECT_EQ(column(r.NoteLines, 2), QStringList{"$116.00"});
        // With the box ticked the grid stays open and changes to the newly selected note.
        r.DBGrid1->setCurrentCell(0, 0);
        EXPECT_TRUE(r.NoteLines->isVisible());
        EXPECT_EQ(column(r.NoteLines, 4), QStringList{"7600"});
        // Unticking hides the lines again and brings the button back, without any change of
        // selection.
        r.ChkDetalle->setChecked(false);
        EXPECT_FALSE(r.NoteLines->isVisible());
        EXPECT_TRUE(r.BtnDetalle->isVisible());

        r.PageControl1->setCurrentIndex(1);
        ASSERT_EQ(ids(r.DBGrid2), QStringList{"5"});
        EXPECT_EQ(column(r.DBGrid2, 2), QStringList{shownDate});
        EXPECT_EQ(r.BtnDetalle2->text(), "Mostrar Detalle de Remisión");
        // The remission's lines come from their own table and are shown by this tab's own button.
        r.BtnDetalle2->click();
        EXPECT_TRUE(r.RemissionLines->isVisible());
        EXPECT_EQ(column(r.RemissionLines, 0), QStringList{"7502"});

        r.PageControl1->setCurrentIndex(2);
        ASSERT_EQ(ids(r.DBGrid3), (QStringList{"4", "3"}));
        EXPECT_EQ(column(r.DBGrid3, 2), QStringList(2, shownDate));
        // Transfers need no button: the lines of the first row, transfer 4, are there as soon as
        // the tab opens.
        EXPECT_TRUE(r.TransferLines->isVisible());
        EXPECT_EQ(column(r.TransferLines, 1), QStringList{"Línea 7600"});
        r.DBGrid3->setCurrentCell(1, 0);
        EXPECT_EQ(column(r.TransferLines, 1), QStringList{"Línea 7501"});
    });
    closeChildren();
}

// A TEST_P body runs only when its suite is instantiated, so this line is what makes the tests
// above run, on both engines.
MORVA_ON_BOTH_ENGINES(ReimpresionScreenTest);

}  // namespace
}  // namespace morva::sales::test
