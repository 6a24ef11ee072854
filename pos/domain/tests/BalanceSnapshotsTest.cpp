/*
 * Exercises the daily stock snapshot, the balance histories, bank postings and the web action
 * queue against real databases. Each test inserts its own rows, calls the functions under test and
 * reads the tables back with plain SQL. Two tests send two connections at the same table at once,
 * since a check made apart from the write would pass when run alone.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <atomic>
#include <limits>
#include <stdexcept>

#include "pos/domain/BalanceSnapshots.h"
#include "pos/domain/BankPostings.h"
#include "pos/domain/WebActionQueue.h"
#include "schema/OutOfRange.h"
#include "schema/SqlTime.h"
#include "tests/support/Race.h"
#include "tests/support/TestDatabase.h"

namespace morva::domain {
namespace {

class BalanceSnapshotsTest : public test::EngineTest {
protected:
    // A product worth `existencia` x `costo` in family `familia`.
    void addProduct(int id, double existencia, int familia, double costo) {
        db().insert("tbl_app_productos", {{"Id", id},
                                          {"Nombre", QStringLiteral("Producto %1").arg(id)},
                                          {"TipoProducto", 1},
                                          {"Existencia", existencia},
                                          {"Familia", familia},
                                          {"Costo", costo}});
    }
    // Counts dates, not rows, because one snapshot writes a row for each family.
    int snapshots() { return db().scalar("select count(distinct Fecha) from tbl_hist_mercancias").toInt(); }
};

TEST_P(BalanceSnapshotsTest, OneStockSnapshotPerDay) {
    addProduct(1, 4, 7, 2.5);
    const QDateTime morning(QDate(2024, 5, 1), QTime(10, 0));
    SaveMercancias(db(), morning);
    // The repeated call on the same day must add nothing.
    SaveMercancias(db(), morning);
    EXPECT_EQ(snapshots(), 1);
    // Stock 4 at cost 2.5 gives the family a total of 10.
    EXPECT_DOUBLE_EQ(db().scalar("select Total from tbl_hist_mercancias where Familia = 7").toDouble(), 10);
    // Only about fourteen hours later, but past midnight: a new snapshot depends on the calendar
    // day, not on 24 hours having passed.
    const QDateTime nextDay(QDate(2024, 5, 2), QTime(0, 1));
    SaveMercancias(db(), nextDay);
    EXPECT_EQ(snapshots(), 2);
    // The time of the latest snapshot is also kept in tbl_app_consecutivos.
    EXPECT_EQ(db::dateTimeOf(db().scalar("select FechaActual from tbl_app_consecutivos")), nextDay);
}

// Two workstations open the first screen of the day at once: one snapshot.
TEST_P(BalanceSnapshotsTest, TwoWorkstationsTakeTheDaysSnapshotOnce) {
    addProduct(1, 4, 7, 2.5);
    morva::test::Race race(db().settings(), QStringLiteral("tbl_hist_mercancias"), QStringLiteral("INSERT"));
    const auto open = [](std::unique_ptr<db::Database> connection) {
        SaveMercancias(*connection, QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    };
    race.run(open, open);
    // Counts rows instead of using snapshots(): both stations pass the same Fecha, so a duplicate
    // would still count as one distinct date. One product in one family must leave exactly one
    // row.
    EXPECT_EQ(db().scalar("select count(*) from tbl_hist_mercancias").toInt(), 1);
}

TEST_P(BalanceSnapshotsTest, PayablesAndReceivablesSnapshot) {
    db().insert("tblctrl_cuentasxpagar", {{"Saldo", 100.125}});
    db().insert("tblctrl_cuentasxpagar", {{"Saldo", 50}});
    db().insert("tbl_app_credito", {{"saldo", 20.5}});
    SaveCuentasXPagarXCobrar(db(), QDateTime(QDate(2024, 5, 1), QTime(9, 5, 42)));
    QSqlQuery hist = db().exec("select SaldoXPagar, SaldoXCobrar, Fecha from Tbl_Hist_CuentasXPagarXCobrar");
    ASSERT_TRUE(hist.next());
    // 100.125 + 50: the third decimal survives the sum.
    EXPECT_DOUBLE_EQ(hist.value(0).toDouble(), 150.125);
    EXPECT_DOUBLE_EQ(hist.value(1).toDouble(), 20.5);
    EXPECT_EQ(db::dateTimeOf(hist.value(2)), QDateTime(QDate(2024, 5, 1), QTime(9, 5, 42)));
}

// Figures that fit one by one can add up past what a column holds: the
// snapshot keeps that sum empty and every other figure as it is.
TEST_P(BalanceSnapshotsTest, ASumNoColumnHoldsIsSnapshottedEmpty) {
    // 24 x 99999999999999 is about 2.4e15, too large to store, although the stock and the cost
    // each fit. Family 8 shows that the other totals are still written.
    addProduct(1, 24, 7, 99999999999999);
    addProduct(2, 4, 8, 2.5);
    SaveMercancias(db(), QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    EXPECT_TRUE(db().scalar("select Total from tbl_hist_mercancias where Familia = 7").isNull());
    EXPECT_DOUBLE_EQ(db().scalar("select Total from tbl_hist_mercancias where Familia = 8").toDouble(), 10);

    db().insert("tblctrl_cuentasxpagar", {{"Saldo", 150}});
    // The two credits add up to exactly 1e15, while each of them fits alone. The payables in the
    // same row must keep their 150.
    db().insert("tbl_app_credito", {{"saldo", 900000000000000.0}});
    db().insert("tbl_app_credito", {{"saldo", 100000000000000.0}});
    SaveCuentasXPagarXCobrar(db(), QDateTime(QDate(2024, 5, 1), QTime(9, 5, 42)));
    QSqlQuery hist = db().exec("select SaldoXPagar, SaldoXCobrar from Tbl_Hist_CuentasXPagarXCobrar");
    ASSERT_TRUE(hist.next());
    EXPECT_DOUBLE_EQ(hist.value(0).toDouble(), 150);
    EXPECT_TRUE(hist.value(1).isNull());
}

TEST_P(BalanceSnapshotsTest, QueueRowAndBankPostingGoWithTheCallersTransaction) {
    db::Database& db = testDb().db();
    const qint64 cuenta = db.insertReturningId("tbl_app_cuentasbancos",
                                               {{"Cuenta", "01"}, {"Banco", "A"}, {"saldo", 100}});
    // A second account that the movement does not touch: the history must then sum to 60 + 7 = 67,
    // which shows that a posting records the balances of all accounts.
    db.insert("tbl_app_cuentasbancos", {{"Cuenta", "02"}, {"Banco", "B"}, {"saldo", 7}});
    QString ConfNubeVentas = QStringLiteral("1");
    const QString fecha = QStringLiteral("2024-05-17 10:30:00");
    auto post = [&] {
        queueWebAction(db, ConfNubeVentas, 55, QStringLiteral("C"));
        postBankMovement(db, static_cast<int>(cuenta), 1, -40, QStringLiteral("Retiro"), fecha);
    };
    // The exception comes after both writes have succeeded, so only a rollback of the caller's
    // transaction can remove them.
    EXPECT_THROW(db.transaction([&] {
        post();
        throw std::runtime_error("después");
    }),
                 std::runtime_error);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tbl_hist_bancos").toInt(), 0);
    db.transaction(post);
    QSqlQuery queued = db.exec("SELECT Id, Tabla, Accion, Status FROM Tbl_Web_Acciones");
    ASSERT_TRUE(queued.next());
    EXPECT_EQ(QStringList({queued.value(0).toString(), queued.value(1).toString(), queued.value(2).toString(),
                           queued.value(3).toString()}),
              QStringList({"55", "Tbl_App_Saldos", "C", "N"}));
    // 100 - 40, taken once: the posting that was rolled back left no trace in the balance.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT saldo FROM tbl_app_cuentasbancos WHERE Id = :id", {{"id", cuenta}}).toDouble(),
                     60);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT SUM(Saldo) FROM tbl_hist_bancos").toDouble(), 67);  // every account
    EXPECT_EQ(db.scalar("SELECT Tipo FROM tbl_app_bancos").toInt(), 1);
    ConfNubeVentas = QStringLiteral("0");
    queueWebAction(db, ConfNubeVentas, 56, QStringLiteral("N"));
    // One row in total proves two things: the rolled-back call left no queue row, and the call
    // with the setting at "0" added none.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Tbl_Web_Acciones").toInt(), 1);
}

// An amount, or a balance it would make, past the limit of stored figures
// is refused and the caller's transaction leaves the account as it was.
TEST_P(BalanceSnapshotsTest, ABankBalancePastTheLimitIsRefused) {
    db::Database& db = testDb().db();
    const int cuenta = int(db.insertReturningId("tbl_app_cuentasbancos",
                                                {{"Cuenta", "01"}, {"Banco", "A"}, {"saldo", 900000000000000.0}}));
    const QString fecha = QStringLiteral("2024-05-17 10:30:00");
    // The cases run in order on one account, each starting from the balance the previous one left,
    // so their order matters. The first reaches 999999999999999, the largest balance accepted
    // here, and adding 1 to it is refused. The case of -1999999999999998 would end at
    // -999999999999999, a balance that fits, so its refusal can only come from the amount. The
    // last three bring the account to 0, then to the negative limit, and then try to pass it.
    const struct {
        double cantidad;
        bool posted;
        double saldo;
    } cases[] = {
        {99999999999999, true, 999999999999999},
        {1, false, 999999999999999},  // 1e15
        {1e20, false, 999999999999999},
        {std::numeric_limits<double>::quiet_NaN(), false, 999999999999999},
        {-1999999999999998, false, 999999999999999},  // the amount itself
        {-999999999999999, true, 0},
        {-999999999999999, true, -999999999999999},
        {-1, false, -999999999999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cantidad);
        // Read before the attempt, so that each case is judged by the movement it adds itself.
        const int movements = db.scalar("SELECT COUNT(*) FROM tbl_app_bancos").toInt();
        if (c.posted) {
            EXPECT_NO_THROW(db.transaction([&] { postBankMovement(db, cuenta, 2, c.cantidad, "Depósito", fecha); }));
        } else {
            EXPECT_THROW(db.transaction([&] { postBankMovement(db, cuenta, 2, c.cantidad, "Depósito", fecha); }),
                         db::OutOfRange);
            // The balance change must refuse the amount on its own too, not only as part of a
            // posting.
            EXPECT_THROW(db.transaction([&] { addToBankBalance(db, cuenta, c.cantidad); }), db::OutOfRange);
        }
        // A refused posting must leave neither a movement row nor a changed balance.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tbl_app_bancos").toInt(), movements + (c.posted ? 1 : 0));
        EXPECT_DOUBLE_EQ(
            db.scalar("SELECT saldo FROM tbl_app_cuentasbancos WHERE Id = :id", {{"id", cuenta}}).toDouble(), c.saldo);
    }
    EXPECT_NO_THROW(addToBankBalance(db, cuenta + 1, 1e14));  // no such account: nothing to add to
}

// Two workstations depositing amounts that fit alone but not together: the
// balance's own UPDATE holds the check, so one is refused.
TEST_P(BalanceSnapshotsTest, TwoStationsCannotTogetherPassTheBankLimit) {
    // Starting from 6e14, one deposit of 3e14 makes 9e14 and fits; both would make 1.2e15.
    const int cuenta = int(
        db().insertReturningId("tbl_app_cuentasbancos", {{"Cuenta", "01"}, {"Banco", "A"}, {"saldo", 6e14}}));
    // Atomic because the two stations may count from different threads.
    std::atomic<int> refused = 0;
    const auto depositAt = [&](std::unique_ptr<db::Database> connection) {
        try {
            connection->transaction([&] { addToBankBalance(*connection, cuenta, 3e14); });
        } catch (const db::OutOfRange&) {
            // The refusal is counted here instead of ending the race. Which station loses is not
            // fixed, so the test checks only that exactly one does.
            ++refused;
        }
    };
    test::Race(db().settings(), QStringLiteral("tbl_app_cuentasbancos"), QStringLiteral("UPDATE"))
        .run(depositAt, depositAt);
    EXPECT_EQ(refused, 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT saldo FROM tbl_app_cuentasbancos WHERE Id = :id", {{"id", cuenta}}).toDouble(),
                     9e14);
}

TEST_P(BalanceSnapshotsTest, BalanceAtADateIsTheLatestSnapshotNotAfterIt) {
    db::Database& db = testDb().db();
    const int a = int(db.insertReturningId("tbl_app_pasivos", {{"Nombre", "Banco"}, {"saldo", 100}}));
    SnapshotPasivos(db, "2024-05-01 10:00:00");
    // Changes the balance without moving the clock, so the two snapshots differ only in the order
    // they were written.
    db.exec("UPDATE tbl_app_pasivos SET saldo = 80");
    SnapshotPasivos(db, "2024-05-01 10:00:00");  // same second: the later row counts
    const int b = int(db.insertReturningId("tbl_app_pasivos", {{"Nombre", "Renta"}, {"saldo", 5}}));
    SnapshotPasivos(db, "2024-05-03 09:00:00");  // one row per liability, changed or not
    // One row from each of the first two snapshots and two from the third.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tbl_hist_pasivos").toInt(), 4);

    // The cut-off falls between the snapshots. The answer is 80, not 100, because of the two rows
    // with the same time the later one wins.
    const QHash<int, double> first = balancesAt(db, BalanceHistory::Pasivos, "2024-05-02 23:59:59");
    EXPECT_EQ(first, (QHash<int, double>{{a, 80}}));  // b did not exist yet
    // A snapshot taken exactly at the requested time is included, which brings in b.
    const QHash<int, double> later = balancesAt(db, BalanceHistory::Pasivos, "2024-05-03 09:00:00");
    EXPECT_EQ(later, (QHash<int, double>{{a, 80}, {b, 5}}));
    // No bank snapshot was taken, so even a far later date gives an empty result, not zero
    // balances, and the liabilities' rows do not leak in.
    EXPECT_TRUE(balancesAt(db, BalanceHistory::Bancos, "2030-01-01 00:00:00").isEmpty());
}

// TEST_P bodies run only once their suite is instantiated with parameters, so the tests above
// depend on this line.
MORVA_ON_BOTH_ENGINES(BalanceSnapshotsTest);

}  // namespace
}  // namespace morva::domain
