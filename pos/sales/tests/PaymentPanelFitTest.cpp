#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/tests/VentasScreenFixture.h"
#include "tests/support/TextFit.h"

namespace morva::sales::test {
namespace {

// The payment panel, on a sales screen maximised on a 1366 x 768 desktop with
// a fixed font, shows its captions whole as its rows come and go.
class PaymentPanelFitTest : public VentasScreenTest {
protected:
    void TearDown() override {
        VentasScreenTest::TearDown();
        QApplication::setFont(font_);
    }

private:
    QFont font_ = QApplication::font();
};

TEST_P(PaymentPanelFitTest, TheAccountRowLeavesEveryCaptionWhole) {
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    openAs(cashier());
    main->resize(morva::test::kSmallestMainWindow);
    TFrmVentas* v = openVentas();
    type(v, "7501");
    type(v, "");
    PaymentPanel* p = v->GroupBox1;
    ASSERT_TRUE(p->isVisible());
    EXPECT_TRUE(morva::test::clippedTexts(*p).isEmpty()) << morva::test::clippedTexts(*p).join('\n').toStdString();

    QTest::keyClicks(p->Edit5, "50");
    ASSERT_TRUE(p->TxtCuenta->isVisible());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(morva::test::clippedTexts(*p).isEmpty()) << morva::test::clippedTexts(*p).join('\n').toStdString();
    closeChildren();
}

MORVA_ON_BOTH_ENGINES(PaymentPanelFitTest);

}  // namespace
}  // namespace morva::sales::test
