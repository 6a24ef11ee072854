/*
 * Checks on both engines that counters in tbl_app_consecutivos hand out consecutive numbers,
 * alone, together with rows that carry the number, and from two connections at once. The tests
 * first set the counter to a known value, then compare the numbers returned with the value left in
 * the table. Row writes run in a transaction, so a failure must restore the counter as well as the
 * rows.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <thread>

#include "schema/Counters.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

using test::EngineTest;

class CountersTest : public EngineTest {};

TEST_P(CountersTest, TakesTheNumberAndLeavesTheNextOne) {
    db().exec(QStringLiteral("UPDATE tbl_app_consecutivos SET Notas = 500, FacturaConsecutivo = 7"));
    EXPECT_EQ(takeNext(db(), QStringLiteral("Notas")), 500);
    // The counter name is matched without regard to case, so this goes on from the same column.
    EXPECT_EQ(takeNext(db(), QStringLiteral("notas")), 501);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Notas FROM tbl_app_consecutivos")).toInt(), 502);
    NextNumber notes(db(), QStringLiteral("Notas"));
    EXPECT_EQ(notes.take(), 502);
    EXPECT_EQ(notes.take(), 503);
    // NextNumber and takeNext can be mixed because both work from the stored value: 502 and 503
    // are followed by 504.
    EXPECT_EQ(takeNext(db(), QStringLiteral("Notas")), 504);
    // raiseAndTake adds one first and returns the result, 8 from a stored 7, where takeNext would
    // return 7.
    EXPECT_EQ(raiseAndTake(db(), QStringLiteral("FacturaConsecutivo")), 8);
}

TEST_P(CountersTest, RefusesNamesThatAreNotCounters) {
    // A text column, a piece of SQL, an unknown column and an empty name are all refused with an
    // error.
    for (const char* bad : {"FacturaSerie", "Notas = 0 --", "Inexistente", ""})
        EXPECT_THROW(takeNext(db(), QString::fromLatin1(bad)), DbError) << bad;
}

// The rows get the number taken; the server writes them with the counter in
// one statement, also when the rows are too many for one (then as the
// embedded engine does). An empty table is left out.
TEST_P(CountersTest, TakeWithGivesEveryRowTheNumberTaken) {
    const QStringList queueColumns{"Id", "Tabla", "Accion", "Status"};
    // Two lines fit in one statement on the server; 10001 are too many and force the separate
    // writes.
    for (const int lines : {2, 10001}) {
        // The second round reuses the same tables, so the rows of the first must go or the counts
        // below would be off.
        db().exec(QStringLiteral("DELETE FROM Tbl_Web_Acciones"));
        db().exec(QStringLiteral("DELETE FROM tbl_app_kardex"));
        db().exec(QStringLiteral("UPDATE tbl_app_consecutivos SET Notas = 500"));
        QList<QVariantList> kardex;
        // The last value, 0, holds the place of Saldo and is replaced by the number taken. Codigo
        // 7501 is thus the row with i = 1, named "Línea 1".
        for (int i = 0; i < lines; ++i) kardex << QVariantList{7500 + i, QStringLiteral("Línea %1").arg(i), 0};
        NextNumber notes(db(), QStringLiteral("Notas"));
        QList<qsizetype> told;
        const qint64 taken = db().transaction([&] {
            // Each part gives a table, its columns, the column that receives the number, and the
            // rows. The second has no rows, which must cause no error.
            return notes.takeWith({{"Tbl_Web_Acciones", queueColumns, "Id", {{0, "Tbl_App_Saldos", "N", "N"}}},
                                   {"tbl_app_KardexMonedero", {"Nota"}, "Nota", {}},
                                   {"tbl_app_kardex", {"Codigo", "Nombre", "Saldo"}, "Saldo", kardex}},
                                  [&](qsizetype part) { told << part; });
        });
        EXPECT_EQ(taken, 500) << lines;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Notas FROM tbl_app_consecutivos")).toInt(), 501);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Id FROM Tbl_Web_Acciones")).toInt(), 500);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_kardex WHERE Saldo = 500")).toInt(), lines);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Nombre FROM tbl_app_kardex WHERE Codigo = 7501")).toString(),
                  "Línea 1");
        const bool oneStatement = engine() == Engine::PostgreSQL && lines == 2;
        // With separate writes the callback hears -1 and then each part's index, including 1 for
        // the empty part; with the single statement it is not called.
        const QList<qsizetype> parts = oneStatement ? QList<qsizetype>{} : QList<qsizetype>{-1, 0, 1, 2};
        EXPECT_EQ(told, parts) << lines;
    }
}

TEST_P(CountersTest, AFailedRowLeavesTheCounterAndTheOtherRowsAsTheyWere) {
    db().exec(QStringLiteral("UPDATE tbl_app_consecutivos SET Notas = 500"));
    NextNumber notes(db(), QStringLiteral("Notas"));
    EXPECT_THROW(db().transaction([&] {
        // The first part is valid and the second names a column that does not exist, so the checks
        // below show that work already done is undone.
        return notes.takeWith({{"Tbl_Web_Acciones", {"Id", "Tabla"}, "Id", {{0, "Tbl_App_Saldos"}}},
                               {"tbl_app_kardex", {"Codigo", "NoExiste"}, "Codigo", {{0, 1}}}});
    }),
                 DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Notas FROM tbl_app_consecutivos")).toInt(), 500);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Tbl_Web_Acciones")).toInt(), 0);
}

// One connection takes its numbers one statement at a time, the other by
// its prepared statement.
TEST_P(CountersTest, TwoConnectionsNeverShareANumber) {
    db().exec(QStringLiteral("UPDATE tbl_app_consecutivos SET Notas = 500"));
    constexpr int kPerConnection = 40;
    QList<qint64> taken[2];
    auto worker = [&](int n) {
        // Each thread opens its own connection, since a Qt SQL connection may be used only by the
        // thread that created it.
        Database own(testDb().settings());
        NextNumber notes(own, QStringLiteral("Notas"));
        for (int i = 0; i < kPerConnection; ++i)
            taken[n] << own.transaction([&] { return n == 0 ? takeNext(own, QStringLiteral("Notas")) : notes.take(); });
    };
    std::thread a(worker, 0), b(worker, 1);
    // Both lists are read only after the threads have ended, so they need no lock.
    a.join();
    b.join();
    QSet<qint64> all;
    for (const auto& list : taken)
        for (qint64 n : list) all.insert(n);
    // 80 distinct numbers from 500 to 579 leave neither duplicates nor gaps, and the counter must
    // stand at 580.
    EXPECT_EQ(all.size(), 2 * kPerConnection);
    EXPECT_EQ(*std::min_element(all.begin(), all.end()), 500);
    EXPECT_EQ(*std::max_element(all.begin(), all.end()), 500 + 2 * kPerConnection - 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Notas FROM tbl_app_consecutivos")).toInt(), 500 + 2 * kPerConnection);
}

MORVA_ON_BOTH_ENGINES(CountersTest);

}  // namespace
}  // namespace morva::db
