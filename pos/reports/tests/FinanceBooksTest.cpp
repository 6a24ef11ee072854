/*
 * Checks the bank, liability and income-and-expense bookkeeping against a real database, then the
 * amount parsing, the refusals and the cheque colours as plain functions. A database test seeds an
 * account or a liability, changes it through a book object and reads the tables back with SQL, so
 * that balances, movements and history rows are checked together. The database is the state shared
 * between the steps: the balance left by one save is the starting point of the next, so the order
 * of calls inside a test matters. Row counts and reads of a single row without an order rely on
 * tables that start empty.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <tuple>

#include "pos/reports/finance/BankBook.h"
#include "pos/reports/finance/FinanceEntries.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "pos/reports/finance/LiabilityBook.h"
#include "pos/reports/finance/ListFilter.h"
#include "pos/reports/finance/RowColours.h"
#include "tests/support/Race.h"
#include "tests/support/TestDatabase.h"

namespace morva::reports {
namespace {

// The books are given this as the current time. It lies one day after kFecha, the date put on the
// movements, so a test can tell which of the two was stored.
const QString kAhora = QStringLiteral("2024-06-01 12:00:00");
const QDateTime kFecha(QDate(2024, 5, 31), QTime(9, 30));

class FinanceBooksTest : public test::EngineTest {
protected:
    // The opening balance goes straight into the table, not through BankBook, so it leaves no row
    // in tbl_hist_bancos and the history counts below start at zero.
    int account(const QString& banco, double saldo) {
        return int(
            db().insertReturningId("tbl_app_cuentasbancos", {{"Cuenta", "01"}, {"Banco", banco}, {"saldo", saldo}}));
    }
    // A table name cannot be a bound parameter, so it is put into the text, while the id is bound.
    double saldo(const QString& table, int id) {
        return db().scalar(QStringLiteral("SELECT saldo FROM %1 WHERE Id = :id").arg(table), {{"id", id}}).toDouble();
    }
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    // Every later UPDATE of `table` fails.
    void failUpdatesOf(const QString& table) {
        // RAISE(ABORT) undoes the failing statement but leaves an open transaction open, so taking
        // back the earlier steps is up to the code under test.
        if (engine() == db::Engine::SQLite) {
            db().exec("CREATE TRIGGER falla BEFORE UPDATE ON " + table + " BEGIN SELECT RAISE(ABORT, 'falla'); END");
            return;
        }
        // A PostgreSQL trigger calls a function, which has to exist before the trigger names it.
        // Function and trigger have fixed names, so this helper can be used once per database.
        db().exec(
            "CREATE FUNCTION falla() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'falla'; END $$ LANGUAGE plpgsql");
        db().exec("CREATE TRIGGER falla BEFORE UPDATE ON " + table + " FOR EACH ROW EXECUTE FUNCTION falla()");
    }
};

TEST_P(FinanceBooksTest, BankMovementsKeepTheBalancesInOneTransaction) {
    const int a = account("A", 1000);
    const int b = account("B", 1000);
    BankBook book(db(), kAhora);
    book.save({0, a, true, 500, "Renta", kFecha});
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", a), 500);
    EXPECT_EQ(count("tbl_hist_bancos"), 2);  // one row per account
    // History rows carry the time handed to the book, 1 June, and not the movement's own date, 31
    // May.
    EXPECT_EQ(db().scalar("SELECT MIN(Fecha) FROM tbl_hist_bancos").toString().left(10), "2024-06-01");

    book.save({0, a, false, 700, "Depósito", kFecha});  // A 1,200
    const int deposit = db().scalar("SELECT MAX(Id) FROM tbl_app_bancos").toInt();
    // Modifying a movement first takes back its old effect, then applies the new one, possibly on
    // another account: A goes 1,200 - 700 = 500 and B goes 1,000 - 50 = 950. The type is not a
    // sign the caller sets: a positive 50 marked as a withdrawal is stored as -50.
    book.save({deposit, b, true, 50, "Cambio", kFecha});
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", a), 500);
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", b), 950);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Cantidad FROM tbl_app_bancos WHERE Id = :id", {{"id", deposit}}).toDouble(),
                     -50);

    book.remove(deposit);
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", b), 1000);
    // Four changes so far (two additions, one modification, one deletion), each adding a row for
    // both accounts: 4 x 2 = 8.
    EXPECT_EQ(count("tbl_hist_bancos"), 8);

    const int withdrawal = db().scalar("SELECT MIN(Id) FROM tbl_app_bancos").toInt();
    failUpdatesOf("tbl_app_bancos");  // the reversal has run when the movement's update fails
    // Without a rollback A would be left at 1,000, as the 500 of the withdrawal would already have
    // been given back. The unchanged balances and the history count of 8 show that the reversal
    // and the movement's update share one transaction.
    EXPECT_THROW(book.save({withdrawal, b, false, 10, "x", kFecha}), db::DbError);
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", a), 500);
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", b), 1000);
    EXPECT_EQ(count("tbl_hist_bancos"), 8);
}

TEST_P(FinanceBooksTest, DeletingAWithdrawalGivesItBack) {
    const int a = account("A", 1000);
    BankBook book(db(), kAhora);
    book.save({0, a, true, 300, "Luz", kFecha});
    book.remove(db().scalar("SELECT Id FROM tbl_app_bancos").toInt());
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", a), 1000);
    EXPECT_EQ(count("tbl_app_bancos"), 0);
}

// Follows one liability through additions, modifications and deletions of its movements. Each step
// starts from the balance left by the one before, so a step put in between shifts the later
// figures.
TEST_P(FinanceBooksTest, LiabilityPaymentsAndIncreases) {
    LiabilityBook book(db(), kAhora);
    book.saveLiability(0, "Préstamo", 10000, kFecha);
    const int p = db().scalar("SELECT Id FROM tbl_app_pasivos").toInt();
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", p), 10000);
    book.saveMovement({0, p, true, 2500, kFecha});
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", p), 7500);
    book.saveMovement({0, p, false, 1000, kFecha});
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", p), 8500);
    QSqlQuery listed = db().exec("SELECT cantidad, tipo FROM tbl_app_movimientospasivos ORDER BY id");
    QStringList shown;
    while (listed.next()) shown << QString::number(listed.value(0).toDouble()) + listed.value(1).toString();
    // The stored sign is the reverse of the effect on the balance: a payment is positive and
    // lowers it, an increase is negative and raises it. Subtracting the stored amount therefore
    // serves both types.
    EXPECT_EQ(shown, (QStringList{"2500Pago", "-1000Aumento"}));

    const int payment = db().scalar("SELECT MIN(id) FROM tbl_app_movimientospasivos").toInt();
    const int increase = db().scalar("SELECT MAX(id) FROM tbl_app_movimientospasivos").toInt();
    // The old payment is given back before the new one is taken: 8,500 + 2,500 - 3,000 = 8,000.
    book.saveMovement({payment, p, true, 3000, kFecha});  // 3,000 below what it was before the payment
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", p), 8000);
    // Changing the type reverses the payment and then adds the increase: 8,000 + 3,000 + 500 =
    // 11,500.
    book.saveMovement({payment, p, false, 500, kFecha});  // now an increase of 500
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", p), 11500);
    // Back to a payment of 2,500 the balance is 11,500 - 500 - 2,500 = 8,500; removing the
    // increase of 1,000 then gives 7,500, and removing the payment gives the original 10,000.
    book.saveMovement({payment, p, true, 2500, kFecha});
    book.removeMovement(increase);
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", p), 7500);
    book.removeMovement(payment);
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", p), 10000);

    book.saveLiability(p, "Préstamo", 12000, kFecha);  // the amount changes, the balance stays
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", p), 10000);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Cantidad FROM tbl_app_pasivos").toDouble(), 12000);
    // One history row per write with a single liability: the creation, two movements, three
    // modifications, two deletions and the change of amount make nine.
    EXPECT_EQ(count("tbl_hist_pasivos"), 9);
}

// One movement deleted at two stations at once is taken off its balance once.
TEST_P(FinanceBooksTest, AMovementDeletedAtTwoStationsIsReversedOnce) {
    const int a = account("A", 1000);
    BankBook(db(), kAhora).save({0, a, true, 500, "Renta", kFecha});
    const int retiro = db().scalar("SELECT Id FROM tbl_app_bancos").toInt();
    // Both sides delete the same movement, each through a database object of its own that the
    // lambda owns until its book is done. A second reversal would show as 1,500 instead of 1,000.
    test::Race(testDb().settings(), QStringLiteral("tbl_app_cuentasbancos"), QStringLiteral("UPDATE"))
        .run([&](std::unique_ptr<db::Database> at) { BankBook(*at, kAhora).remove(retiro); },
             [&](std::unique_ptr<db::Database> at) { BankBook(*at, kAhora).remove(retiro); });
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", a), 1000);

    LiabilityBook(db(), kAhora).saveLiability(0, "Préstamo", 10000, kFecha);
    const int p = db().scalar("SELECT Id FROM tbl_app_pasivos").toInt();
    LiabilityBook(db(), kAhora).saveMovement({0, p, true, 2500, kFecha});
    const int pago = db().scalar("SELECT id FROM tbl_app_movimientospasivos").toInt();
    // The same contest for a payment: the balance stands at 7,500, one reversal gives 10,000 and
    // two would give 12,500.
    test::Race(testDb().settings(), QStringLiteral("tbl_app_pasivos"), QStringLiteral("UPDATE"))
        .run([&](std::unique_ptr<db::Database> at) { LiabilityBook(*at, kAhora).removeMovement(pago); },
             [&](std::unique_ptr<db::Database> at) { LiabilityBook(*at, kAhora).removeMovement(pago); });
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", p), 10000);
}

TEST_P(FinanceBooksTest, MovingAPaymentToAnotherLiability) {
    LiabilityBook book(db(), kAhora);
    book.saveLiability(0, "Uno", 100, kFecha);
    book.saveLiability(0, "Dos", 100, kFecha);
    const int uno = db().scalar("SELECT MIN(Id) FROM tbl_app_pasivos").toInt();
    const int dos = db().scalar("SELECT MAX(Id) FROM tbl_app_pasivos").toInt();
    book.saveMovement({0, uno, true, 30, kFecha});
    // The reversal has to go to the liability the payment was stored under, not to the one now
    // passed in: Uno returns from 70 to 100 and Dos drops from 100 to 70.
    book.saveMovement({db().scalar("SELECT id FROM tbl_app_movimientospasivos").toInt(), dos, true, 30, kFecha});
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", uno), 100);
    EXPECT_DOUBLE_EQ(saldo("tbl_app_pasivos", dos), 70);
}

TEST_P(FinanceBooksTest, ExpenseWithBankPosting) {
    const int a = account("A", 0);
    const int renta = int(db().insertReturningId("tbl_app_categoriasfinanzas", {{"Categoria", "Renta"}}));
    // A withdrawal typed with positive amounts, to be posted to the bank account as well. An empty
    // text from refusal() means the entry can be saved.
    FinanceEntry entry{0, "Local", renta, true, "100", "16", "116", "Mayo", kFecha, true, a};
    ASSERT_TRUE(FinanceEntries::refusal(entry).isEmpty());
    const int id = FinanceEntries(db(), kAhora).save(entry);
    QSqlQuery row = db().exec("SELECT Cantidad, SubTotal, IVA, Tipo FROM tbl_app_movimientosfinanzas WHERE id = :id",
                              {{"id", id}});
    ASSERT_TRUE(row.next());
    // All three amounts take the sign of the withdrawal, so subtotal and tax still add up to the
    // total: -100 - 16 = -116.
    EXPECT_EQ(QList<double>({row.value(0).toDouble(), row.value(1).toDouble(), row.value(2).toDouble()}),
              QList<double>({-116, -100, -16}));
    EXPECT_EQ(row.value(3).toInt(), 1);
    QSqlQuery bank = db().exec("SELECT Cantidad, Concepto, Tipo FROM tbl_app_bancos");
    ASSERT_TRUE(bank.next());
    EXPECT_DOUBLE_EQ(bank.value(0).toDouble(), -116);
    // The bank movement's concept joins the entry's title and its description with a hyphen. The
    // account started at 0, so the posting is allowed to take it below zero.
    EXPECT_EQ(bank.value(1).toString(), "Local-Mayo");
    EXPECT_DOUBLE_EQ(saldo("tbl_app_cuentasbancos", a), -116);
    EXPECT_EQ(count("tbl_hist_bancos"), 1);

    QSqlQuery receipt = db().exec(FinanceEntries::receiptSql(db()), {{"id", id}});
    ASSERT_TRUE(receipt.next());
    EXPECT_EQ(receipt.value("Catnom").toString(), "Renta");
    EXPECT_EQ(receipt.value("Tiporet").toString(), "Retiro");
}

TEST_P(FinanceBooksTest, ListFilterBindsAndKeepsItsConditionsWhenSorting) {
    const int renta = int(db().insertReturningId("tbl_app_categoriasfinanzas", {{"Categoria", "Renta"}}));
    FinanceEntries entries(db(), kAhora);
    entries.save({0, "Local", renta, true, "100", "", "", "", kFecha, false, 0});
    // The closing apostrophe is part of the title, so the search below would break the SQL if its
    // text were pasted in rather than bound.
    entries.save({0, "Venta de mueble'", renta, false, "50", "", "", "", kFecha.addDays(-3), false, 0});
    ListFilter filter(db().dialect(),
                      "SELECT a.id FROM tbl_app_movimientosfinanzas a LEFT JOIN "
                      "tbl_app_categoriasfinanzas b ON a.Categoria = b.Id",
                      "a.fecha");
    // The parameters are read when the query runs, after the argument has built the SQL, so text
    // and parameters belong to the same set of conditions.
    auto ids = [&](const QString& sql) {
        QStringList out;
        QSqlQuery q = db().exec(sql, filter.params());
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    filter.withinDays("a.fecha", kFecha.date(), kFecha.date());
    EXPECT_EQ(ids(filter.filtered()).size(), 1);
    EXPECT_EQ(ids(filter.sortedBy("a.id")).size(), 1);  // sorting keeps the date range
    filter.clear();
    filter.contains("a.titulo", "MUEBLE'");
    filter.absoluteBetween("a.Cantidad", "40", "");  // one bound alone adds nothing
    EXPECT_EQ(ids(filter.filtered()).size(), 1);
    filter.clear();
    // An empty choice matches no row; it is not taken as a missing condition, which would list
    // both entries.
    filter.among("a.categoria", {});
    EXPECT_TRUE(ids(filter.filtered()).isEmpty());
    filter.clear();
    // The bounds are compared without the sign: the withdrawal stored as -100 falls between 60 and
    // 100, the deposit of 50 does not.
    filter.absoluteBetween("a.Cantidad", "60", "100");
    EXPECT_EQ(ids(filter.filtered()).size(), 1);
    // Clearing drops the conditions but leaves the sort direction alone, which is why the sort by
    // id further up still counts for the two sorts below.
    filter.clear();
    const QStringList newestFirst = ids(filter.filtered());
    ASSERT_EQ(newestFirst.size(), 2);
    // One toggle for every column: the first sort went descending, this one ascends, the next descends.
    EXPECT_EQ(ids(filter.sortedBy("a.fecha")), (QStringList{newestFirst[1], newestFirst[0]}));
    EXPECT_EQ(ids(filter.sortedBy("a.fecha")), newestFirst);
}

// A TEST_P body runs only through an instantiation of its suite. The plain tests below need no
// database and stand outside it.
MORVA_ON_BOTH_ENGINES(FinanceBooksTest);

TEST(FinanceEntryAmounts, TotalsFromTheBoxes) {
    struct Case {
        const char* subtotal;
        const char* iva;
        const char* total;
        double expected[3];
    } cases[] = {
        {"100", "16", "", {100, 16, 116}},
        {"", "", "50", {50, 0, 50}},  // a total typed alone stays
        {"100", "", "999", {100, 0, 100}},
        {"", "", "", {0, 0, 0}},
    };
    // A subtotal outranks a typed total, so 100 with a total of 999 yields 100, while a total
    // typed alone becomes the subtotal too. Empty boxes count as zero and are not an error.
    for (const Case& c : cases) {
        const auto amounts = entryAmounts({0, "t", 1, true, c.subtotal, c.iva, c.total, "", {}, false, 0});
        ASSERT_TRUE(amounts) << c.subtotal;
        EXPECT_EQ(QList<double>({amounts->subtotal, amounts->iva, amounts->total}),
                  QList<double>({c.expected[0], c.expected[1], c.expected[2]}))
            << c.subtotal << "|" << c.iva << "|" << c.total;
    }
    // A lone point is no number and gives no amounts at all. The cases after it sit at the limit
    // of 15 whole digits: 999,999,999,999,999 is accepted by itself, but adding 1 makes a sum of
    // 16 digits.
    EXPECT_FALSE(entryAmounts({0, "t", 1, true, ".", "", "", "", {}, false, 0}));
    // Amounts, or their sum, with more whole digits than a column holds are no amounts.
    for (const auto& [subtotal, iva, total] :
         {std::tuple{"1000000000000000", "", ""}, std::tuple{"", "", "99999999999999999999"},
          std::tuple{"999999999999999", "1", ""}, std::tuple{"600000000000000", "400000000000000", ""}})
        EXPECT_FALSE(entryAmounts({0, "t", 1, true, subtotal, iva, total, "", {}, false, 0})) << subtotal << total;
    EXPECT_EQ(entryTotalText("100.5", ""), "100.5");
}

TEST(FinanceEntryAmounts, RefusalsOfWhatWasStoredIncomplete) {
    // Category and account are both missing here, and the category is the one reported, so the
    // checks have a fixed order. The account matters because the entry asks for a bank posting.
    FinanceEntry entry{0, "t", 0, true, "1", "", "", "", {}, true, 0};
    EXPECT_EQ(FinanceEntries::refusal(entry), texts::kEligeCategoria);
    entry.categoria = 3;
    EXPECT_EQ(FinanceEntries::refusal(entry), texts::kEligeCuenta);
    entry.id = 9;  // a modification never posts to a bank
    EXPECT_TRUE(FinanceEntries::refusal(entry).isEmpty());
}

// The colour compares the balance with the cheque's amount, and a balance equal to the amount is
// enough for green. The age limit includes its edge: 120 hours past due, exactly five days, is
// still coloured, six days is not.
TEST(ChequeColours, AgainstFiveDaysAgo) {
    const QDateTime now(QDate(2024, 6, 10), QTime(12, 0));
    EXPECT_EQ(chequeColour(now.addDays(1), 900, 1000, now), kRowRed);
    EXPECT_EQ(chequeColour(now.addDays(1), 1000, 1000, now), kRowGreen);
    EXPECT_FALSE(chequeColour(now.addDays(-6), 900, 1000, now));
    EXPECT_EQ(chequeColour(now.addSecs(-120 * 3600), 0, 1, now), kRowRed);
}

}  // namespace
}  // namespace morva::reports
