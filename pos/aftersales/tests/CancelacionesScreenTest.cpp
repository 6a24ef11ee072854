/*
 * Checks the cancellation window against stored sales: which rights enable its buttons, how a
 * whole sale is cancelled with a reason, and how single lines are returned onto a voucher. Each
 * test stores its rights and sales first and then calls open, because the window takes its buttons
 * and its list from the database when it appears. The form is shown without blocking, so the tests
 * click its widgets directly and need no queued callbacks.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "pos/aftersales/cancel/Cancelaciones.h"
#include "pos/aftersales/cancel/CancellationTexts.h"
#include "pos/aftersales/tests/CancellationFixture.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

namespace t = cancel_text;

class CancelacionesScreen : public CancellationTest {
protected:
    // Writes the rights straight into the table for user 5; call it before open, or the buttons
    // will not reflect them.
    void grant(std::initializer_list<int> modulos) {
        for (int modulo : modulos) ctx->cnn().insert("tbl_app_permisos", {{"Usuario", 5}, {"Modulo", modulo}});
    }
    std::unique_ptr<TFrmCancelaciones> open() {
        // The caller owns the form, which is destroyed at the end of the test, before the
        // fixture's sink.
        auto form = std::make_unique<TFrmCancelaciones>(*ctx, &sink);
        form->show();
        return form;
    }
};

TEST_P(CancelacionesScreen, TheModulesDecideTheButtons) {
    grant({191, 339});
    auto form = open();
    EXPECT_TRUE(form->BitBtn1->isEnabled());
    EXPECT_FALSE(form->BitBtn2->isEnabled());
    EXPECT_FALSE(form->BitBtn7->isEnabled());
    EXPECT_FALSE(form->BitBtn9->isEnabled());
    EXPECT_FALSE(form->BitBtn6->isEnabled());
    // Module 339 decides whether BitBtn8 is visible at all, while the other buttons stay visible
    // and are only disabled.
    EXPECT_FALSE(form->BitBtn8->isHidden());
    ctx->cnn().exec("DELETE FROM tbl_app_permisos");
    // A second form is opened to see the buttons without any rights; the first keeps its own
    // state.
    auto other = open();
    EXPECT_FALSE(other->BitBtn1->isEnabled());
    EXPECT_TRUE(other->BitBtn8->isHidden());
}

TEST_P(CancelacionesScreen, CancelsTheSelectedSaleWithTheReason) {
    grant({191});
    creditSale1001();
    // An older sale, outside the default range of days, to show that the list is limited by date.
    ctx->cnn().insert("tbl_app_saldos", {{"Id", 900},
                                         {"Fecha", "2024-04-01 09:00:00"},
                                         {"Tipo", "Venta"},
                                         {"Total", 5},
                                         {"Factura", "0"},
                                         {"Usuario", 2}});
    auto form = open();
    ASSERT_EQ(form->DBGrid2->rowCount(), 1);  // the last day only
    EXPECT_EQ(form->DBGrid2->item(0, 0)->text(), "1001");
    EXPECT_EQ(form->DBGrid1->rowCount(), 2);
    EXPECT_EQ(form->TxtCantidad->text(), "2");
    form->CmbDias->setCurrentIndex(8);
    // setCurrentIndex does not emit activated, so the signal is sent by hand to make the list
    // reload.
    emit form->CmbDias->activated(8);
    EXPECT_EQ(form->DBGrid2->rowCount(), 2);
    form->Edit1->setText("1001");
    // The number search cuts the two listed sales down to 1001.
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    ASSERT_EQ(form->DBGrid2->rowCount(), 1);

    form->TxtMotivo->setText("Cliente desistió");
    messages.answers = {true};
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{t::kEliminarVenta + "1001???"});
    EXPECT_EQ(text("SELECT Motivo FROM tbl_app_saldoscanceladas WHERE Id = 1001"), "Cliente desistió");
    EXPECT_TRUE(form->TxtMotivo->text().isEmpty());
    EXPECT_EQ(form->DBGrid2->rowCount(), 0);
    EXPECT_EQ(sink.printed.size(), 1u);
}

TEST_P(CancelacionesScreen, ReturnsFillTheVoucherGrid) {
    grant({139});
    sale(1, 30);
    // Three units at 10 make up the sale's 30; returning one leaves the 2 checked below.
    line(1, 7502, 3, 10);
    auto form = open();
    form->TxtCantidad->setText("1");
    messages.answers = {true};
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    // The returned line is row 0, followed by the spare row that an empty voucher grid also has.
    ASSERT_EQ(form->CGrid->rowCount(), 2);
    EXPECT_EQ(form->CGrid->item(0, 1)->text(), "7502");
    EXPECT_EQ(form->CGrid->item(0, 2)->text(), "Cloro");
    EXPECT_EQ(form->CGrid->item(0, 4)->text(), "1");
    EXPECT_EQ(form->TxtCantidad->text(), "2");  // the line reloaded
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(form->CGrid->rowCount(), 1);
    // With the voucher already printed and emptied, a second click prints nothing and the count
    // stays at 1.
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(sink.printed.size(), 1u);
}

TEST_P(CancelacionesScreen, LayawaysCannotBeReturnedLineByLine) {
    sale(1, 30);
    line(1, 7502, 3, 10);
    // Without a WHERE this marks each stored sale as a layaway; here there is just the one.
    ctx->cnn().exec("UPDATE tbl_app_saldos SET Apartado = :a", {{"a", true}});
    auto form = open();
    // No rights are granted here, so the difference comes from the layaway mark: the return button
    // is hidden, while a missing right would only disable it.
    EXPECT_TRUE(form->BitBtn2->isHidden());
    EXPECT_FALSE(form->BitBtn1->isHidden());
}

// Instantiates the TEST_P cases above, which would not run without it.
MORVA_ON_BOTH_ENGINES(CancelacionesScreen);

}  // namespace
}  // namespace morva::aftersales::test
