/*
 * Takes a company from 5.10 through four steps and checks the work order tables, modules,
 * permissions and settings they add. The same steps then run a second time on the upgraded
 * database, to show that repeating them neither doubles rows nor resets a setting in use. Both
 * runs go through upgrade(), which sets the version back to 5.10 each time.
 */
#include <gtest/gtest.h>

#include "updater/steps/StepBodies.h"
#include "updater/tests/CompanyLayout.h"
#include "updater/tests/StepTest.h"

namespace morva::updater::test {
namespace {

class StepsUpTo5_11_2Test : public StepTest {
protected:
    // Listed in chain order, each step starting from the version its name gives.
    QList<UpgradeStep> steps() const {
        return {chainStep("5.10", &actualizarDesde5_10), chainStep("5.10.1", &actualizarDesde5_10_1),
                chainStep("5.11", &actualizarDesde5_11), chainStep("5.11.1", &actualizarDesde5_11_1)};
    }
};

TEST_P(StepsUpTo5_11_2Test, WorkOrdersWithTheirFourStatesOnceAndTheNewSettings) {
    takeBackToLayout(db(), "5.10");
    RecordingUi first;
    ASSERT_EQ(upgrade("5.10", steps(), first), UpdateDriver::Result::Finished) << first.lines.join('\n').toStdString();
    for (const QString& line : first.lines) EXPECT_FALSE(line.contains("Error")) << line.toStdString();
    // The test puts no report in the package, so the copy is logged as not done. This line has no
    // "Error" in it and the run still finishes.
    EXPECT_TRUE(first.logged(" - No se copió correctamente el Reporte OrdenDeTrabajo.fr3"));
    EXPECT_EQ(text("SELECT Nombre FROM Tbl_App_Modulos WHERE Id = 349"),
              "Asignar Conceptos a Órdenes de Trabajo en Ventas");
    // BETWEEN includes both ends: 340 to 350 is 11 modules, one grant each for user 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_Permisos WHERE Usuario = 1 AND Modulo BETWEEN 340 AND 350"), 11);
    EXPECT_EQ(text("SELECT Nombre FROM Tbl_App_OrdenesDeTrabajo_Status WHERE Id = 3"), "En Espera");
    const struct {
        int id;
        const char* nombre;
        const char* valor;
    } settings[] = {{210, "Descontar desde asignación en orden de trabajo", "0"},
                    {211, "Retener IVA", "16"},
                    {212, "Retener ISR", "10"},
                    {215, "Retiros de Efectivo a Egresos", "0"}};
    for (const auto& s : settings) {
        EXPECT_EQ(db().scalar("SELECT Nombre FROM tbl_app_configuracion WHERE Id = :id", {{"id", s.id}}).toString(),
                  QString::fromUtf8(s.nombre));
        EXPECT_EQ(db().scalar("SELECT Valor FROM tbl_app_configuracion WHERE Id = :id", {{"id", s.id}}).toString(),
                  QString::fromUtf8(s.valor));
    }
    // Both counts skip nulls, so a sum of 0 means neither new column holds a value in existing
    // rows.
    EXPECT_EQ(count("SELECT COUNT(TxtCVendedor) + COUNT(TxtCReferencia) FROM Tbl_Hist_ImportacionExcel"), 0);
    EXPECT_EQ(count("SELECT COUNT(Almacen) FROM tbl_app_OrdenesDeTrabajo_Conceptos"), 0);

    // Run again: the states are not added twice, a setting in use keeps its value.
    db().exec("UPDATE tbl_app_configuracion SET Valor = '8' WHERE Id = 211");
    // A fresh recorder keeps the messages of the two runs apart.
    RecordingUi second;
    ASSERT_EQ(upgrade("5.10", steps(), second), UpdateDriver::Result::Finished);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_OrdenesDeTrabajo_Status"), 4);
    // The first run wrote "16"; the "8" set since then must survive, so the step may add this
    // setting but not rewrite it.
    EXPECT_EQ(text("SELECT Valor FROM tbl_app_configuracion WHERE Id = 211"), "8");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_Permisos WHERE Usuario = 1 AND Modulo BETWEEN 340 AND 350"), 11);
}

MORVA_ON_BOTH_ENGINES(StepsUpTo5_11_2Test);

}  // namespace
}  // namespace morva::updater::test
