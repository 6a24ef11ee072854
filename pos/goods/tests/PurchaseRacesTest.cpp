#include <gtest/gtest.h>

#include "pos/core/MessageService.h"
#include "pos/goods/purchases/PurchaseTexts.h"
#include "pos/goods/purchases/StoredPurchases.h"
#include "pos/goods/purchases/history/PurchaseCancellation.h"
#include "pos/goods/purchases/payables/Payables.h"
#include "pos/goods/purchases/returns/PurchaseReturn.h"
#include "pos/goods/tests/StoredPurchaseFixture.h"
#include "schema/Database.h"
#include "tests/support/Race.h"

// Two workstations on one stored purchase at once; the first stops at its
// first stock removal log row, uncommitted, while the second goes on.
namespace morva::goods::test {
namespace {

using Workstation = morva::test::Race::Workstation;

class PurchaseRacesTest : public StoredPurchaseTest {
protected:
    // Runs `work` with a context of its own on the workstation's connection.
    Workstation station(const std::function<void(core::AppContext&)>& work) {
        return [this, work](std::unique_ptr<db::Database> connection) {
            core::RecordedMessages shown;
            work(*workstation(std::move(connection), shown));
        };
    }
    morva::test::Race race() {
        return morva::test::Race(ctx->cnn().settings(), QStringLiteral("Tbl_app_KArdexComprascanceladasInv"),
                                 QStringLiteral("INSERT"));
    }
    double stock(qint64 producto) {
        return scalar("select Existencia from tbl_app_productos where Id = :id", {{"id", producto}}).toDouble();
    }
};

TEST_P(PurchaseRacesTest, OnePurchaseCancelledAtTwoStationsLeavesTheStockOnce) {
    const qint64 p1 = saveP1();  // 10 of product 101, whose stock is now 15
    PurchaseCancellation::Result results[2];
    const auto cancelAt = [&](int n) {
        return station([&, n](core::AppContext& at) { results[n] = PurchaseCancellation(at).cancel(p1); });
    };
    race().run(cancelAt(0), cancelAt(1));
    EXPECT_EQ(results[0], PurchaseCancellation::Result::Cancelled);
    EXPECT_EQ(results[1], PurchaseCancellation::Result::Gone);
    EXPECT_DOUBLE_EQ(stock(101), 5);
    EXPECT_EQ(count("select count(*) from Tbl_app_KArdexComprascanceladasInv"), 1);
    EXPECT_EQ(count("select count(*) from tbl_app_kardexComprasCanceladas"), 1);
    EXPECT_EQ(count("select count(*) from tbl_app_saldoscompras where Id = :id", {{"id", p1}}), 0);
}

// A payment made while the purchase is being cancelled finds no payable,
// rather than being left behind without its debt.
TEST_P(PurchaseRacesTest, APaymentDuringTheCancellationIsRefused) {
    const qint64 p2 = saveP2();  // on 240 credit
    const Payable payable = Payables(*ctx).unpaid(std::nullopt).value(0);
    ASSERT_EQ(payable.compra, p2);
    PurchaseCancellation::Result cancelled{};
    Payables::PayResult paid{};
    race().run(station([&](core::AppContext& at) { cancelled = PurchaseCancellation(at).cancel(p2); }),
               station([&](core::AppContext& at) { paid = Payables(at).pay(payable, 100); }));
    EXPECT_EQ(cancelled, PurchaseCancellation::Result::Cancelled);
    EXPECT_EQ(paid, Payables::PayResult::Changed);
    EXPECT_EQ(count("select count(*) from tblctrl_cuentasxpagar"), 0);
    EXPECT_EQ(count("select count(*) from tblCtrl_Kardexcuentasxpagar"), 0);
}

TEST_P(PurchaseRacesTest, OneLineReturnedAtTwoStationsGoesBackOnce) {
    const qint64 p1 = saveP1();  // a line of 10 of product 101, stock 15
    const StoredLine line = storedLines(ctx->cnn(), p1).value(0);
    ReturnList six;
    ASSERT_TRUE(six.add(p1, line, "6").isEmpty());
    PurchaseReturn::Result results[2];
    const auto returnAt = [&](int n) {
        return station([&, n](core::AppContext& at) { results[n] = PurchaseReturn(at).devolver(six.entries()); });
    };
    race().run(returnAt(0), returnAt(1));
    EXPECT_EQ(results[0], PurchaseReturn::Result::Returned);
    // The second checked the line as it was; on the embedded engine it came after the first.
    EXPECT_EQ(results[1],
              engine() == db::Engine::PostgreSQL ? PurchaseReturn::Result::Changed : PurchaseReturn::Result::Exceeds);
    EXPECT_DOUBLE_EQ(scalar("select Cantidad from tbl_app_kardexcompras where Id = :id", {{"id", line.id}}).toDouble(),
                     4);
    EXPECT_DOUBLE_EQ(stock(101), 9);
    EXPECT_EQ(count("select count(*) from Tbl_app_KArdexComprascanceladasInv"), 1);
}

// A payment cancelled at two stations at once gives its amount back once.
TEST_P(PurchaseRacesTest, APaymentCancelledAtTwoStationsRestoresTheDebtOnce) {
    saveP2();  // on 240 credit
    qint64 pago = 0;
    ASSERT_EQ(Payables(*ctx).pay(Payables(*ctx).unpaid(std::nullopt).value(0), 100, &pago), Payables::PayResult::Paid);
    bool cancelled[2] = {};
    const auto cancelAt = [&](int n) {
        return station([&, n](core::AppContext& at) { cancelled[n] = Payables(at).cancelPayment(pago); });
    };
    morva::test::Race(ctx->cnn().settings(), QStringLiteral("tblctrl_cuentasxpagar"), QStringLiteral("UPDATE"))
        .run(cancelAt(0), cancelAt(1));
    EXPECT_TRUE(cancelled[0]);
    EXPECT_FALSE(cancelled[1]);
    EXPECT_DOUBLE_EQ(scalar("select Saldo from tblctrl_cuentasxpagar").toDouble(), 240);
    EXPECT_EQ(count("select count(*) from tblCtrl_Kardexcuentasxpagar"), 0);
}

// The same supplier document saved at two stations at once is stored once.
TEST_P(PurchaseRacesTest, OneDocumentSavedAtTwoStationsIsStoredOnce) {
    std::optional<qint64> saved[2];
    QStringList shown[2];
    const auto saveAt = [&](int n) {
        return [&, n](std::unique_ptr<db::Database> connection) {
            core::RecordedMessages told;
            told.answers = {true, true};
            const std::unique_ptr<core::AppContext> at = workstation(std::move(connection), told);
            PurchaseCapture lines(at->cnn(), at->conf());
            lines.addLine(*lines.resolve("101"), "1", "10", false);
            FakeBatches none;
            saved[n] = PurchaseSave(*at, lines, none).save(cash("F-77"));
            shown[n] = told.texts;
        };
    };
    morva::test::Race(ctx->cnn().settings(), QStringLiteral("tbl_app_saldoscompras"), QStringLiteral("INSERT"))
        .run(saveAt(0), saveAt(1));
    EXPECT_TRUE(saved[0]) << shown[0].join('\n').toStdString();
    EXPECT_FALSE(saved[1]);
    EXPECT_EQ(shown[1].last(), purchase_texts::kCompraExiste);
    EXPECT_EQ(count("select count(*) from tbl_app_saldoscompras"), 1);
    EXPECT_DOUBLE_EQ(stock(101), 6);
}

MORVA_ON_BOTH_ENGINES(PurchaseRacesTest);

}  // namespace
}  // namespace morva::goods::test
