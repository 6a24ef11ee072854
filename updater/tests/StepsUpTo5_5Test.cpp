/*
 * Checks the steps that start at versions 5.3.1 to 5.4.2, either by removing what a step adds and
 * letting it add that again, or by running it where nothing is missing. What a step creates must
 * get its starting value, and what is already there must keep the value it has. The last case
 * chains seven steps over an unchanged database and expects no error line.
 */
#include <gtest/gtest.h>

#include "schema/Views.h"
#include "updater/steps/StepBodies.h"
#include "updater/tests/StepTest.h"

namespace morva::updater::test {
namespace {

// Adds nothing to the base fixture; it gives these cases a suite name of their own to be
// instantiated under.
class StepsUpTo5_5Test : public StepTest {};

TEST_P(StepsUpTo5_5Test, TheVoucherCounterStartsAtZeroOnlyWhereTheStepMakesIt) {
    const QList<UpgradeStep> steps{chainStep("5.4", &actualizarDesde5_4)};
    // The column exists here, so the step has to leave the 5 alone; only the second half, which
    // drops the column, may end in 0.
    db().exec("UPDATE tbl_app_consecutivos SET Vales = 5");
    RecordingUi kept;
    ASSERT_EQ(upgrade("5.4", steps, kept), UpdateDriver::Result::Finished);
    EXPECT_EQ(count("SELECT Vales FROM tbl_app_consecutivos"), 5);

    db::dropViews(db());
    db().exec("ALTER TABLE tbl_app_consecutivos DROP COLUMN Vales");
    RecordingUi made;
    ASSERT_EQ(upgrade("5.4", steps, made), UpdateDriver::Result::Finished);
    // Comparing with the full row count works for any number of rows, and a null left in the new
    // column would make the two differ.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_consecutivos WHERE Vales = 0"),
              count("SELECT COUNT(*) FROM tbl_app_consecutivos"));
    EXPECT_TRUE(made.logged(" - Reporte copiado correctamente") ||
                made.logged(" - No se copió correctamente el Reporte"));
}

TEST_P(StepsUpTo5_5Test, TheNoticesPanelAsANewDatabaseHasIt) {
    // Views that read the dropped columns would block the statements below.
    db::dropViews(db());
    for (const char* sql : {"DROP TABLE tbl_App_Avisos", "ALTER TABLE tbl_app_usuarios DROP COLUMN AnchoPAvisos",
                            "ALTER TABLE tbl_app_usuarios DROP COLUMN AutoEAvisos",
                            "DELETE FROM Tbl_App_Modulos WHERE Id BETWEEN 316 AND 318",
                            "DELETE FROM Tbl_App_Permisos WHERE Modulo BETWEEN 316 AND 318"})
        db().exec(QString::fromLatin1(sql));
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.4.2", {chainStep("5.4.2", &actualizarDesde5_4_2)}, ui), UpdateDriver::Result::Finished);
    // User 1 existed before the columns were made, so 250 and 0 show that existing rows are filled
    // as well.
    EXPECT_EQ(count("SELECT AnchoPAvisos FROM tbl_app_usuarios WHERE Id = 1"), 250);
    EXPECT_EQ(count("SELECT AutoEAvisos FROM tbl_app_usuarios WHERE Id = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_App_Avisos"), 0);
    EXPECT_EQ(text("SELECT Nombre FROM Tbl_App_Modulos WHERE Id = 318"), "Seguimiento a Créditos");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_Permisos WHERE Usuario = 1 AND Modulo BETWEEN 316 AND 318"), 3);
    // The shipped value of row 178 stays as it is.
    EXPECT_EQ(text("SELECT Nombre FROM tbl_app_configuracion WHERE Id = 178"),
              "Tiempo de actualizacion Panel de Avisos (Minutos)");
}

TEST_P(StepsUpTo5_5Test, EveryStepFromFiveThreeOneRunsAgainWithoutAnError) {
    QList<UpgradeStep> steps;
    // Only the first entry spells out std::pair and the others take its type from it, so the first
    // must stay a typed pair.
    for (auto [start, body] : {std::pair{"5.3.1", &actualizarDesde5_3_1},
                               {"5.3.2", &actualizarDesde5_3_2},
                               {"5.3.3", &actualizarDesde5_3_3},
                               {"5.3.4", &actualizarDesde5_3_4},
                               {"5.4", &actualizarDesde5_4},
                               {"5.4.1", &actualizarDesde5_4_1},
                               {"5.4.2", &actualizarDesde5_4_2}})
        steps << chainStep(start, body);
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.3.1", steps, ui), UpdateDriver::Result::Finished);
    for (const QString& line : ui.lines) EXPECT_FALSE(line.contains("Error")) << line.toStdString();
    // Exactly one grant: a step that inserted without looking would leave two.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_Permisos WHERE Usuario = 1 AND Modulo = 315"), 1);
}

MORVA_ON_BOTH_ENGINES(StepsUpTo5_5Test);

}  // namespace
}  // namespace morva::updater::test
