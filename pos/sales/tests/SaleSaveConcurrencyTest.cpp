/*
 * Checks that sales saved at the same time from two threads lose nothing and count nothing twice.
 * Each thread acts as a workstation with its own connection, settings copy and message recorder,
 * and saves one shared, read-only sale in a loop. After both threads have joined, the fixture's
 * connection compares notes, counter, stock and running cash with the exact totals.
 */
#include <QSqlQuery>
#include <atomic>
#include <thread>

#include "pos/core/MessageService.h"
#include "pos/sales/save/SaleSave.h"
#include "pos/sales/tests/SaleSaveFixture.h"
#include "schema/Clock.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

using SaleSaveConcurrencyTest = SaleSaveTest;

// Two workstations, each with its own connection, save sales at the same time.
TEST_P(SaleSaveConcurrencyTest, TwoWorkstationsGetConsecutiveNotesAndExactStock) {
    constexpr int kSalesEach = 500;
    // The fixture's stock of 10 and 20 would run out after a few sales.
    db().exec("UPDATE tbl_app_productos SET Existencia = 100000");
    const SaleInput sale = cashSale(300);  // 7501 x2 and 7502 x3
    std::atomic<int> saved{0};
    QStringList failures[2];

    const auto workstation = [&](int usuario, QStringList& failed) {
        // Opened inside the thread because a Qt SQL connection may only be used by the thread that
        // created it.
        db::Database connection(testDb().settings());
        core::Settings conf = settings;
        core::RecordedMessages shown;
        SaleSave saver(SaleSaveContext{connection, conf, shown, clock, usuario});
        // The counter is atomic because both threads raise it. Messages are handed over once,
        // after the loop, into a slot of the thread's own.
        for (int i = 0; i < kSalesEach; ++i)
            if (saver.GuardaVenta(sale).saved) ++saved;
        failed = shown.texts;
    };
    // std::thread copies its arguments, so std::ref is needed for the texts to reach failures.
    std::thread first(workstation, 7, std::ref(failures[0]));
    std::thread second(workstation, 8, std::ref(failures[1]));
    first.join();
    second.join();

    EXPECT_TRUE(failures[0].isEmpty()) << failures[0].join("\n").toStdString();
    EXPECT_TRUE(failures[1].isEmpty()) << failures[1].join("\n").toStdString();
    constexpr int kAll = 2 * kSalesEach;
    EXPECT_EQ(saved.load(), kAll);
    // As many distinct Ids as rows rules out duplicates; with 1001 as lowest and 2000 as highest,
    // 1000 notes also leave no gap. The counter then stands at the next free number, 2001.
    QSqlQuery notes = db().exec("SELECT COUNT(*), COUNT(DISTINCT Id), MIN(Id), MAX(Id) FROM tbl_app_saldos");
    ASSERT_TRUE(notes.next());
    EXPECT_EQ(notes.value(0).toInt(), kAll);
    EXPECT_EQ(notes.value(1).toInt(), kAll);
    EXPECT_EQ(notes.value(2).toInt(), 1001);
    EXPECT_EQ(notes.value(3).toInt(), 1000 + kAll);
    EXPECT_EQ(number("SELECT Notas FROM tbl_app_consecutivos"), 1001 + kAll);
    EXPECT_EQ(count("tbl_app_kardex"), 2 * kAll);
    EXPECT_DOUBLE_EQ(stock(7501), 100000 - 2 * kAll);
    EXPECT_DOUBLE_EQ(stock(7502), 100000 - 3 * kAll);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(Cantidad) FROM tbl_app_kardex WHERE Codigo = 7501"), 2 * kAll);
    // Adding up doubles leaves a tiny rounding error, hence the tolerance.
    EXPECT_NEAR(number("SELECT SUM(CantidadAcumulada) FROM tbl_tmp_efectivoacumulado"), 269.58 * kAll, 1e-6);
}

// One cashier on two workstations makes the first sales after a cut at the
// same moment: one running-cash row holds every sale's cash.
TEST_P(SaleSaveConcurrencyTest, OneCashierOnTwoWorkstationsKeepsOneRunningCashRow) {
    constexpr int kSalesEach = 40;
    db().exec("UPDATE tbl_app_productos SET Existencia = 100000");
    const SaleInput sale = cashSale(300);
    QStringList failures[2];
    const auto workstation = [&](QStringList& failed) {
        db::Database connection(testDb().settings());
        core::Settings conf = settings;
        core::RecordedMessages shown;
        // Both threads save as cashier 7, so they compete to create the same running-cash row.
        SaleSave saver(SaleSaveContext{connection, conf, shown, clock, 7});
        for (int i = 0; i < kSalesEach; ++i) saver.GuardaVenta(sale);
        failed = shown.texts;
    };
    std::thread first(workstation, std::ref(failures[0]));
    std::thread second(workstation, std::ref(failures[1]));
    first.join();
    second.join();

    EXPECT_TRUE(failures[0].isEmpty()) << failures[0].join("\n").toStdString();
    EXPECT_TRUE(failures[1].isEmpty()) << failures[1].join("\n").toStdString();
    EXPECT_EQ(count("tbl_tmp_efectivoacumulado"), 1);
    // 80 sales of 269.58 make 21566.40; a lost update would leave less.
    EXPECT_NEAR(number("SELECT CantidadAcumulada FROM tbl_tmp_efectivoacumulado WHERE Usuario = 7"),
                269.58 * 2 * kSalesEach, 1e-6);
}

MORVA_ON_BOTH_ENGINES(SaleSaveConcurrencyTest);

}  // namespace
}  // namespace morva::sales::test
