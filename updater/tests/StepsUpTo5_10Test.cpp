#include <gtest/gtest.h>

#include "schema/Views.h"
#include "updater/steps/StepBodies.h"
#include "updater/tests/StepTest.h"

namespace morva::updater::test {
namespace {

class StepsUpTo5_10Test : public StepTest {};

TEST_P(StepsUpTo5_10Test, TimeoutsAreThirtyAsTheStepFromFiveSevenWritesThem) {
    db().exec("UPDATE tbl_app_configuracion SET Valor = '45' WHERE Id = 193");
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.7", {chainStep("5.7", &actualizarDesde5_7)}, ui), UpdateDriver::Result::Finished);
    EXPECT_EQ(text("SELECT Valor FROM tbl_app_configuracion WHERE Id = 193"), "30");
    EXPECT_EQ(text("SELECT Valor FROM tbl_app_configuracion WHERE Id = 194"), "30");
}

TEST_P(StepsUpTo5_10Test, DeliveryColumnsAndTablesFromFiveEight) {
    db::dropViews(db());
    for (const char* sql : {"DROP TABLE Tbl_App_KardexEntregaMercancia", "DROP TABLE Tbl_Hist_ImportacionExcel",
                            "ALTER TABLE tbl_app_kardexdevoluciones DROP COLUMN PendientesEntrega"})
        db().exec(QString::fromLatin1(sql));
    QList<UpgradeStep> steps{chainStep("5.8", &actualizarDesde5_8), chainStep("5.8.1", &actualizarDesde5_8_1)};
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.8", steps, ui), UpdateDriver::Result::Finished) << ui.lines.join('\n').toStdString();
    EXPECT_EQ(count("SELECT COUNT(PendientesEntrega) FROM tbl_app_kardexdevoluciones"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_KardexEntregaMercancia") + count("SELECT COUNT(*) FROM Tbl_Hist_ImportacionExcel"), 0);
    for (const QString& line : ui.lines) EXPECT_FALSE(line.contains("Error")) << line.toStdString();
}

MORVA_ON_BOTH_ENGINES(StepsUpTo5_10Test);

}  // namespace
}  // namespace morva::updater::test
