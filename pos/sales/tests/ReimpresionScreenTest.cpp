#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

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
    void SetUp() override {
        VentasScreenTest::SetUp();
        if (IsSkipped()) return;
        ctx->conf.ConfImpVenta = 3;  // the plain-text copy
        ctx->conf.ConfHImpVenta = 1;
        ctx->conf.ConfCImpVenta = 1;
        ctx->conf.ConfPuertoImpresora = home() + "/ticket.txt";
    }
    QStringList ticket() {
        QFile file(ctx->conf.ConfPuertoImpresora);
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
        file.remove();
        return lines;
    }
    // Opens "Re&impresión" of the sales screen and runs `steps` in it.
    void inReprint(TFrmVentas* v, const std::function<void(TFrmReimpresion&)>& steps) {
        bool shown = false;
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

    devices::test::RecordingSink sink;
};

TEST_P(ReimpresionScreenTest, ANoteFoundByNumberOrDateReprintsAsItWasPrinted) {
    clock.set(QDateTime(QDate(2026, 12, 16), QTime(12, 30)));
    openAs(cashier() << 2);
    TFrmVentas* v = openVentas();
    ASSERT_TRUE(v);
    v->sink = &sink;
    type(v, "2*7501");
    type(v, "");
    v->GroupBox1->Edit3->setText("300");
    v->GroupBox1->BitBtn1->click();
    const QString nota = ctx->cnn->scalar("SELECT MAX(Id) FROM tbl_app_saldos").toString();
    ASSERT_FALSE(nota.isEmpty()) << messages.texts.join('\n').toStdString();
    const QStringList printed = ticket();
    ASSERT_GT(printed.size(), 12);

    clock.set(clock.now().addSecs(2 * 3600 + 5 * 60));
    ctx->NombreUsuario = "Otra Cajera";
    inReprint(v, [&](TFrmReimpresion& r) {
        EXPECT_EQ(r.CmbDias->currentText(), "Último Día");
        EXPECT_EQ(ids(r.DBGrid1), QStringList{nota});  // today's notes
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
    ASSERT_GT(at, 0);
    EXPECT_EQ(reprinted[at], "Le Atendio: Otra Cajera");
    EXPECT_EQ(reprinted[at - 1], "16/Dic/2026 14:35");
    EXPECT_NE(reprinted[at - 1], printed[at - 1]);
    for (int i = 0; i < reprinted.size(); ++i) {
        if (i != at && i != at - 1) {
            EXPECT_EQ(reprinted[i], printed[i]) << i;
        }
    }
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    closeChildren();
}

TEST_P(ReimpresionScreenTest, ACancelledNoteCannotBeReprintedFromItsButton) {
    ctx->cnn->insert("tbl_app_saldoscanceladas", {{"Id", 90},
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

MORVA_ON_BOTH_ENGINES(ReimpresionScreenTest);

}  // namespace
}  // namespace morva::sales::test
