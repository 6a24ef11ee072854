/*
 * Checks that StepContext::completeRows() adds the ids a table lacks and leaves existing rows
 * alone. It runs on both engines against a test database, with a recording interface and a fixed
 * clock behind the step frame.
 */
#include <gtest/gtest.h>

#include "schema/Clock.h"
#include "tests/support/TestDatabase.h"
#include "updater/UpgradeStep.h"
#include "updater/tests/InstallFolder.h"

namespace morva::updater::test {
namespace {

class StepContextTest : public morva::test::EngineTest {};

TEST_P(StepContextTest, PlaceholderRowsOnlyWhereAnIdIsMissing) {
    RecordingUi ui;
    core::FixedClock clock{december15()};
    StepFrame frame(ui, clock, testDb().folder(), testDb().folder());
    const Company company{1, "Principal", "Morva_Lorimet.db"};
    StepContext context(frame, db(), company);
    // Makes a gap below the highest id, so the call below meets an existing row (12), a gap (150)
    // and an id past it (300).
    db().exec("DELETE FROM tbl_app_configuracion WHERE Id = 150");
    const QString named = db().scalar("SELECT Nombre FROM tbl_app_configuracion WHERE Id = 12").toString();
    context.completeRows("tbl_app_configuracion", {12, 150, 300});
    context.completeRows("Tbl_App_Modulos", {201, 400});
    EXPECT_EQ(db().scalar("SELECT Nombre FROM tbl_app_configuracion WHERE Id = 12").toString(), named);
    for (int id : {150, 300}) {
        EXPECT_EQ(db().scalar("SELECT Nombre FROM tbl_app_configuracion WHERE Id = :id", {{"id", id}}), "0");
        EXPECT_EQ(db().scalar("SELECT Valor FROM tbl_app_configuracion WHERE Id = :id", {{"id", id}}), "0");
    }
    // In this table the placeholder's parent is 99999, not the "0" that fills the configuration
    // rows.
    EXPECT_EQ(db().scalar("SELECT Padre FROM Tbl_App_Modulos WHERE Id = 400").toInt(), 99999);
    // The engine numbers the next rows after the placeholders.
    EXPECT_GT(db().insertReturningId("tbl_app_configuracion", {{"Nombre", "x"}, {"Valor", "y"}}), 300);
    EXPECT_GT(db().insertReturningId("Tbl_App_Modulos", {{"Nombre", "x"}, {"Padre", 0}}), 400);
}

MORVA_ON_BOTH_ENGINES(StepContextTest);

}  // namespace
}  // namespace morva::updater::test
