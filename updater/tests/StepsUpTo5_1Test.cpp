/*
 * Runs the upgrade step that starts at version 2 on a database first stripped of what that step
 * adds. Each case takes the schema back, hands the step to the fixture's upgrade call with a
 * recording interface, then reads the tables and the logged lines. The second case runs the step
 * again on its own result, to show that settings are not reset and grants are not doubled.
 */
#include <gtest/gtest.h>

#include "schema/Views.h"
#include "updater/steps/StepBodies.h"
#include "updater/tests/StepTest.h"

namespace morva::updater::test {
namespace {

class StepsUpTo5_1Test : public StepTest {
protected:
    // What version 2 lacks of what the step adds.
    void takeBackToVersion2() {
        // The views go first, because both engines refuse to drop a column that a view still
        // reads.
        db::dropViews(db());
        for (const char* sql :
             {"DROP TABLE Tbl_Web_Acciones", "ALTER TABLE tbl_app_movimientosfinanzas DROP COLUMN IVA",
              "ALTER TABLE tbl_app_movimientosfinanzas DROP COLUMN SubTotal",
              "ALTER TABLE tbl_app_credito DROP COLUMN FechaLiquidacion",
              "DELETE FROM tbl_app_configuracion WHERE Id > 165", "DELETE FROM Tbl_App_Modulos WHERE Id > 200",
              "DELETE FROM Tbl_App_Permisos WHERE Modulo > 200"})
            db().exec(QString::fromLatin1(sql));
        // With users 2 and 5 added, a grant that reaches only some users shows up in the counts.
        for (int user : {2, 5})
            db().insert("tbl_app_usuarios",
                        {{"Id", user}, {"Nombre", "Cajero"}, {"Usuario", QString("c%1").arg(user)}});
    }
};

TEST_P(StepsUpTo5_1Test, FromTwoAddsColumnsSettingsModulesAndGrants) {
    takeBackToVersion2();
    // Row 165 is the highest one the clean-up can leave, and the step must not write over its
    // value.
    db().exec("UPDATE tbl_app_configuracion SET Valor = 'propio' WHERE Id = 165");
    RecordingUi ui;
    ASSERT_EQ(upgrade("2", {chainStep("2", &actualizarDesde2)}, ui), UpdateDriver::Result::Finished)
        << ui.lines.join('\n').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Web_Acciones"), 0);
    // COUNT of a column skips nulls and fails if the column is missing, so 0 means both columns
    // exist and hold no value.
    EXPECT_EQ(count("SELECT COUNT(IVA) + COUNT(SubTotal) FROM tbl_app_movimientosfinanzas"), 0);
    EXPECT_EQ(count("SELECT COUNT(FechaLiquidacion) FROM tbl_app_credito"), 0);
    EXPECT_EQ(db().scalar("SELECT Nombre FROM tbl_app_configuracion WHERE Id = 166").toString(), "Compras override");
    EXPECT_EQ(db().scalar("SELECT Valor FROM tbl_app_configuracion WHERE Id = 166").toString(), "0");
    EXPECT_EQ(db().scalar("SELECT Valor FROM tbl_app_configuracion WHERE Id = 165").toString(), "propio");
    const struct {
        int id;
        const char* nombre;
        int padre;
    } modules[] = {{230, "Ventas Precio 2 del 7to Almacen", 223},
                   {306, "Ventas Precio 5 del 20vo Almacen", 223},
                   {223, "Selección de Precios", 0},
                   {222, "Ventas Precio 1 desde Principal", 223},
                   {308, "Ventas y Ganancias Respecto a Cobranza", 24}};
    for (const auto& m : modules) {
        EXPECT_EQ(db().scalar("SELECT Nombre FROM Tbl_App_Modulos WHERE Id = :id", {{"id", m.id}}).toString(),
                  QString::fromUtf8(m.nombre));
        EXPECT_EQ(db().scalar("SELECT Padre FROM Tbl_App_Modulos WHERE Id = :id", {{"id", m.id}}).toInt(), m.padre);
    }
    // Ids 201 to 308 are 108 modules. 106 of them granted to three users give 318 rows, and two
    // more make 320; the next check shows that user 5 has neither 201 nor 308.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_Permisos WHERE Modulo BETWEEN 201 AND 308"), 3 * 106 + 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_Permisos WHERE Usuario = 5 AND Modulo IN (201, 308)"), 0);
    EXPECT_TRUE(ui.logged(" - Finalizada la actualización de la empresa: Principal"));
    // A report that could not be copied is only logged; the upgrade still finished.
    EXPECT_TRUE(ui.logged(" - No se copió correctamente el Reporte EgrIngIVA.fr3"));
    EXPECT_FALSE(ui.logged(" - Error en el proceso 1; No se pudo agregar variables a tabla MovimientosFinanzas"));
}

TEST_P(StepsUpTo5_1Test, RunAgainItRepeatsNothing) {
    takeBackToVersion2();
    RecordingUi first, second;
    const QList<UpgradeStep> steps{chainStep("2", &actualizarDesde2)};
    ASSERT_EQ(upgrade("2", steps, first), UpdateDriver::Result::Finished);
    // Differs from the step's own 0, so a kept row can be told from one written again.
    db().exec("UPDATE tbl_app_configuracion SET Valor = '1' WHERE Id = 166");
    ASSERT_EQ(upgrade("2", steps, second), UpdateDriver::Result::Finished) << second.lines.join('\n').toStdString();
    EXPECT_EQ(db().scalar("SELECT Valor FROM tbl_app_configuracion WHERE Id = 166").toString(), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_Permisos WHERE Modulo BETWEEN 201 AND 308"), 3 * 106 + 2);
    for (const QString& line : second.lines) EXPECT_FALSE(line.contains("Error en el proceso")) << line.toStdString();
}

MORVA_ON_BOTH_ENGINES(StepsUpTo5_1Test);

}  // namespace
}  // namespace morva::updater::test
