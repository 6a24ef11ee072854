/*
 * Checks the two ways the sales screen and the after-sales module meet. In one, the screen's
 * buttons call the module's openers and pass the screen itself; a recording fake, put in place
 * before the screen opens, keeps those calls. In the other, a line is appended through the
 * core::SalesScreen interface and must count in the total and on the screen's label.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "pos/core/PermissionModules.h"
#include "pos/core/testing/FakeNeighbours.h"
#include "pos/sales/tests/VentasScreenFixture.h"

namespace morva::sales::test {
namespace {

namespace perm = core::permission;

class AfterSalesLink : public VentasScreenTest {
protected:
    void SetUpWithDatabase() override {
        VentasScreenTest::SetUpWithDatabase();
        modules.afterSales = [this](core::AppContext&, core::MainWindow&) {
            auto fake = std::make_unique<core::test::RecordingAfterSales>();
            // The caller owns the fake; this plain pointer only lets the test read its calls, and
            // stays null until the factory has run.
            afterSales = fake.get();
            return fake;
        };
        ctx->conf().ConfRecargas = "1";
    }
    core::test::RecordingAfterSales* afterSales = nullptr;
};

TEST_P(AfterSalesLink, ButtonsHandTheScreenToTheAfterSalesOpeners) {
    QList<int> granted = cashier();
    granted << perm::kTopUps << perm::kCancellations << perm::kQuotations << perm::kAssignWorkOrder
            << perm::kOpenWorkOrder;
    openAs(granted);
    TFrmVentas* ventas = openVentas();
    ASSERT_TRUE(ventas && afterSales);
    // The list below has a single assignWorkOrder, in last place, which proves that this first
    // click called nothing.
    ventas->BtnAsignarOrden->click();  // an empty cart assigns nothing
    for (QPushButton* b : {ventas->BtnRecargas, ventas->BitBtn4, ventas->BitBtn5, ventas->BtnAbrirOrden}) b->click();
    type(ventas, "7501");
    ventas->BtnAsignarOrden->click();
    QStringList openers;
    for (const auto& call : afterSales->calls) {
        openers << call.opener;
        // The calls hold the interface pointer, so the screen is converted to the same base before
        // comparing.
        EXPECT_EQ(call.ventas, static_cast<core::SalesScreen*>(ventas)) << call.opener.toStdString();
    }
    EXPECT_EQ(openers,
              QStringList({"openTopUp", "openCancellations", "openQuotation", "openWorkOrder", "assignWorkOrder"}));
}

TEST_P(AfterSalesLink, ALineAppendedThroughTheInterfaceCountsInTheTotal) {
    openAs(cashier());
    TFrmVentas* ventas = openVentas();
    ASSERT_TRUE(ventas);
    type(ventas, "7501");
    core::SalesScreen& screen = *ventas;
    const double before = screen.Total();
    QStringList topUp(core::SalesScreen::kLineColumns);
    topUp[1] = "1";
    topUp[2] = "Recarga Telcel $50";
    topUp[7] = "50";
    topUp[8] = "-1";
    topUp[11] = "7";
    screen.appendLine(topUp);
    screen.ActualizaSuma();
    ASSERT_EQ(screen.lines().size(), 2);
    // Column 0 was left empty; the grid fills in the line number.
    EXPECT_EQ(screen.lines()[1][0], "2");
    EXPECT_EQ(screen.lines()[1][11], "7");
    // 50 x 1.16 = 58.
    EXPECT_NEAR(screen.Total(), before + 58, 1e-9);  // top-up lines pay VAT
    EXPECT_EQ(ventas->Label3->text(), ventas->cart().labels().total);
    screen.ReiniciarVentas();
    EXPECT_TRUE(screen.lines().isEmpty());
    EXPECT_DOUBLE_EQ(screen.Total(), 0);
}

MORVA_ON_BOTH_ENGINES(AfterSalesLink);

}  // namespace
}  // namespace morva::sales::test
