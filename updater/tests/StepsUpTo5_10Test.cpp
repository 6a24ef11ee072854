/*
 * Runs the steps from 5.7, 5.8, 5.8.1 and 5.9 on a main company and checks the settings, columns,
 * tables and saved query they leave. Each test first puts the database in a state where the step
 * has work to do, then calls upgrade(), which sets the starting version and runs the given steps.
 * The shared fixture supplies the installation and the query helpers.
 */
#include <gtest/gtest.h>

#include "schema/Views.h"
#include "updater/steps/StepBodies.h"
#include "updater/tests/CompanyLayout.h"
#include "updater/tests/StepTest.h"

namespace morva::updater::test {
namespace {

class StepsUpTo5_10Test : public StepTest {};

TEST_P(StepsUpTo5_10Test, TimeoutsAreThirtyAsTheStepFromFiveSevenWritesThem) {
    // A value other than 30 shows that the step overwrites this setting even when it has been
    // changed.
    db().exec("UPDATE tbl_app_configuracion SET Valor = '45' WHERE Id = 193");
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.7", {chainStep("5.7", &actualizarDesde5_7)}, ui), UpdateDriver::Result::Finished);
    EXPECT_EQ(text("SELECT Valor FROM tbl_app_configuracion WHERE Id = 193"), "30");
    EXPECT_EQ(text("SELECT Valor FROM tbl_app_configuracion WHERE Id = 194"), "30");
}

TEST_P(StepsUpTo5_10Test, DeliveryColumnsAndTablesFromFiveEight) {
    // The views go first because PostgreSQL refuses to drop a table or column that a view still
    // reads.
    db::dropViews(db());
    for (const char* sql : {"DROP TABLE Tbl_App_KardexEntregaMercancia", "DROP TABLE Tbl_Hist_ImportacionExcel",
                            "ALTER TABLE tbl_app_kardexdevoluciones DROP COLUMN PendientesEntrega"})
        db().exec(QString::fromLatin1(sql));
    QList<UpgradeStep> steps{chainStep("5.8", &actualizarDesde5_8), chainStep("5.8.1", &actualizarDesde5_8_1)};
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.8", steps, ui), UpdateDriver::Result::Finished) << ui.lines.join('\n').toStdString();
    // COUNT of a column skips nulls, and the query can only run if the column exists, so this
    // covers both its presence and its lack of values.
    EXPECT_EQ(count("SELECT COUNT(PendientesEntrega) FROM tbl_app_kardexdevoluciones"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_KardexEntregaMercancia") +
                  count("SELECT COUNT(*) FROM Tbl_Hist_ImportacionExcel"),
              0);
    for (const QString& line : ui.lines) EXPECT_FALSE(line.contains("Error")) << line.toStdString();
}

TEST_P(StepsUpTo5_10Test, DeliveriesFromFiveNineWithTheSavedQueryOfEveryStockMovement) {
    takeBackToLayout(db(), "5.9");
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.9", {chainStep("5.9", &actualizarDesde5_9)}, ui), UpdateDriver::Result::Finished)
        << ui.lines.join('\n').toStdString();
    for (const QString& line : ui.lines) EXPECT_FALSE(line.contains("Error")) << line.toStdString();
    EXPECT_EQ(text("SELECT Nombre FROM tbl_app_configuracion WHERE Id = 209"),
              "No descontar existencias en entregas pendientes");
    // Module 339 is its own parent.
    EXPECT_EQ(count("SELECT Padre FROM Tbl_App_Modulos WHERE Id = 339"), 339);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_Permisos WHERE Usuario = 1 AND Modulo BETWEEN 335 AND 339"), 5);
    // The saved query is there as the step ends, reading what the step added.
    db().insert("tbl_app_kardex", {{"Codigo", "750"}, {"Nombre", "Pan"}, {"Cantidad", 3}, {"PendientesEntrega", 1}});
    db().insert("tbl_app_kardexentregamercanciaInv", {{"IdProd", 7}, {"Producto", "Pan"}, {"Cantidad", 1}});
    // A sale leaves stock by what was handed over: 3 sold less 1 pending gives -2. The later
    // delivery of that 1 is a movement of its own, -1, so the two add up to the 3 sold.
    EXPECT_EQ(count("SELECT CantidadMov FROM view_app_Kardexproducto WHERE TipoMovimiento = 'Venta'"), -2);
    EXPECT_EQ(count("SELECT CantidadMov FROM view_app_Kardexproducto WHERE TipoMovimiento = 'Entrega de Mercancía'"),
              -1);
    EXPECT_EQ(text("SELECT CodProd FROM view_app_Kardexproducto WHERE TipoMovimiento = 'Entrega de Mercancía'"), "7");
}

MORVA_ON_BOTH_ENGINES(StepsUpTo5_10Test);

}  // namespace
}  // namespace morva::updater::test
