/*
 * Checks the steps from versions 5.5, 5.5.1 and 5.5.2. For the last of them the fixture rebuilds
 * the customers table with a key numbered by the engine and removes the customer counter, so that
 * the step has to take the numbering over. Other cases show that a single missing column is
 * restored and that a counter already in use is not computed again.
 */
#include <gtest/gtest.h>

#include "schema/Ddl.h"
#include "schema/Manifest.h"
#include "schema/Views.h"
#include "updater/steps/StepBodies.h"
#include "updater/tests/StepTest.h"

namespace morva::updater::test {
namespace {

class StepsUpTo5_6Test : public StepTest {
protected:
    // Before 5.5.2: no customer counter, and the engine numbers the customers.
    void takeBackToVersion5_5_2(const QList<int>& customers) {
        db::dropViews(db());
        db().exec("ALTER TABLE tbl_app_consecutivos DROP COLUMN Clientes");
        db().exec("DROP TABLE tbl_app_clientes");
        // This is a copy, so the shared manifest keeps its own definition. The change relies on
        // the key being the first column.
        db::Table numbered = db::Manifest::get().require(u"tbl_app_clientes");
        numbered.columns.first().type = db::ColumnType::AutoIncrement;
        db().exec(db::createTableStatement(numbered, GetParam()));
        for (int id : customers)
            db().insert("tbl_app_clientes", {{"Id", id}, {"Nombre", QString("Cliente %1").arg(id)}});
    }
    // Asks the engine's own catalogue: PostgreSQL marks the column as an identity, while SQLite
    // shows the numbering only in the stored CREATE statement.
    bool engineNumbersCustomers() {
        if (GetParam() == db::Engine::PostgreSQL)
            return count(
                       "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = current_schema() "
                       "AND table_name = 'tbl_app_clientes' AND column_name = 'id' AND is_identity = 'YES'") > 0;
        return text("SELECT sql FROM sqlite_master WHERE name = 'tbl_app_clientes'").contains("AUTOINCREMENT");
    }
};

TEST_P(StepsUpTo5_6Test, TheCustomerCounterFollowsTheHighestCustomerAndTheKeyIsNoLongerNumbered) {
    // The counter holds the next number to give out: with customers 5 and 57 it is 57 + 1 = 58,
    // and with none it is 1.
    const struct {
        QList<int> customers;
        int counter;
    } cases[] = {{{5, 57}, 58}, {{}, 1}};
    for (const auto& c : cases) {
        takeBackToVersion5_5_2(c.customers);
        // Without this check, the opposite one after the upgrade could pass on a table that was
        // not numbered to begin with.
        ASSERT_TRUE(engineNumbersCustomers());
        RecordingUi ui;
        ASSERT_EQ(upgrade("5.5.2", {chainStep("5.5.2", &actualizarDesde5_5_2)}, ui), UpdateDriver::Result::Finished)
            << ui.lines.join('\n').toStdString();
        EXPECT_EQ(count("SELECT Clientes FROM tbl_app_consecutivos"), c.counter);
        EXPECT_FALSE(engineNumbersCustomers());
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_clientes"), c.customers.size());
    }
    // Run again, the counter the program has moved on keeps its value.
    db().exec("UPDATE tbl_app_consecutivos SET Clientes = 90");
    RecordingUi again;
    ASSERT_EQ(upgrade("5.5.2", {chainStep("5.5.2", &actualizarDesde5_5_2)}, again), UpdateDriver::Result::Finished);
    // The last case left no customers, so a counter computed again would be 1 and not 90.
    EXPECT_EQ(count("SELECT Clientes FROM tbl_app_consecutivos"), 90);
}

TEST_P(StepsUpTo5_6Test, TaxColumnsAreAddedWhereMissingAndLeftWhereThere) {
    db::dropViews(db());
    // Only one table loses its column, so the steps meet both situations in one run.
    db().exec("ALTER TABLE tbl_app_kardexremisiones DROP COLUMN Descuento");
    QList<UpgradeStep> steps{chainStep("5.5", &actualizarDesde5_5), chainStep("5.5.1", &actualizarDesde5_5_1)};
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.5", steps, ui), UpdateDriver::Result::Finished);
    EXPECT_EQ(count("SELECT COUNT(Descuento) FROM tbl_app_kardexremisiones"), 0);
    for (const QString& line : ui.lines) EXPECT_FALSE(line.contains("Error")) << line.toStdString();
}

MORVA_ON_BOTH_ENGINES(StepsUpTo5_6Test);

}  // namespace
}  // namespace morva::updater::test
