/*
 * Races two connections that each insert a row if they find none, and expects a single row at the
 * end.
 */
#include <gtest/gtest.h>

#include "schema/KeyLock.h"
#include "tests/support/Race.h"
#include "tests/support/TestDatabase.h"

namespace morva::db {
namespace {

class KeyLockTest : public test::EngineTest {
protected:
    KeyLockTest() : EngineTest(test::TestDatabase::Contents::Empty) {}
    // The table has no unique key, so the database itself would accept the same day and user
    // twice.
    void SetUpWithDatabase() override { db().exec(QStringLiteral("CREATE TABLE Cortes (Dia TEXT, Usuario INTEGER)")); }
};

// Two workstations each add the day's row unless it is there already.
TEST_P(KeyLockTest, TwoWorkstationsLookingForTheSameMissingRowTakeTurns) {
    test::Race race(testDb().settings(), QStringLiteral("Cortes"), QStringLiteral("INSERT"));
    const auto addOnce = [](std::unique_ptr<Database> db) {
        db->transaction([&] {
            // Has to come before the count and inside the transaction: if both counted first, both
            // could see 0 and insert.
            lockKey(*db, QStringLiteral("corte 2024-05-17 7"));
            if (db->scalar(QStringLiteral("SELECT count(*) FROM Cortes WHERE Dia = '2024-05-17' AND Usuario = 7"))
                    .toInt() == 0)
                db->exec(QStringLiteral("INSERT INTO Cortes (Dia, Usuario) VALUES ('2024-05-17', 7)"));
        });
    };
    race.run(addOnce, addOnce);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Cortes")).toInt(), 1);
}

MORVA_ON_BOTH_ENGINES(KeyLockTest);

}  // namespace
}  // namespace morva::db
