/*
 * Runs the steps from 5.13.8 to 5.13.15 with a small catalogue file in the package and checks the
 * invoice columns, the copied catalogues and the unit keys given to products. One test repeats the
 * last step to show that nothing is doubled or overwritten. The other takes the file away and
 * checks what a stopped run leaves behind. Both compare the three catalogue tables through a
 * single packed number.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "schema/Views.h"
#include "updater/steps/SatCatalogues.h"
#include "updater/steps/StepBodies.h"
#include "updater/tests/CompanyLayout.h"
#include "updater/tests/SatCatalogueFile.h"
#include "updater/tests/StepTest.h"

namespace morva::updater::test {
namespace {

class StepsUpTo5_14Test : public StepTest {
protected:
    // Packs three counts into one number: 3 units, 5 keys and 4 classes give 30000 + 500 + 4 =
    // 30504. The digits stay apart only while keys and classes number under 100 each.
    qint64 catalogueRows() {
        return count("SELECT COUNT(*) FROM Tbl_SAT_Unidades") * 10000 +
               count("SELECT COUNT(*) FROM Tbl_SAT_ClavesProductosYServicios") * 100 +
               count("SELECT COUNT(*) FROM Tbl_SAT_Clasif_ClavesProductosYServicios");
    }
    // A null key and an empty one both read as "". The tests keep one product per unit, so the
    // query has one row to give.
    QString productKey(int unit) {
        return text(QString("SELECT COALESCE(UnidadSAT, '') FROM tbl_app_productos WHERE Unidad = %1").arg(unit));
    }
    // Counts how many of the expected views exist, asking each engine's own catalogue. PostgreSQL
    // folds unquoted names to lower case, hence lower(), and current_schema() leaves out views of
    // the same name in other schemas.
    qint64 views() {
        qint64 present = 0;
        for (const QString& name : db::viewNames())
            present +=
                db().engine() == db::Engine::SQLite
                    ? count(QString("SELECT COUNT(*) FROM sqlite_master WHERE type = 'view' AND name = '%1'").arg(name))
                    : count(QString("SELECT COUNT(*) FROM information_schema.views WHERE table_schema = "
                                    "current_schema() AND table_name = lower('%1')")
                                .arg(name));
        return present;
    }
    const QList<UpgradeStep> steps{
        chainStep("5.13.8", &actualizarDesde5_13_8), chainStep("5.13.9", &actualizarDesde5_13_9),
        chainStep("5.13.12", &actualizarDesde5_13_12), chainStep("5.13.14", &actualizarDesde5_13_14),
        chainStep("5.13.15", &actualizarDesde5_13_15)};
};

TEST_P(StepsUpTo5_14Test, CfdiColumnsCataloguesAndUnitKeysExactlyOnceRunAgain) {
    takeBackToLayout(db(), "5.13.8");
    writeSatCatalogueFile(folder().package(kSatCatalogueFile));
    // Units 2 and 14 receive a key from the steps and 15 does not, so both outcomes are checked
    // below.
    for (int unit : {2, 14, 15})
        db().insert("tbl_app_productos", {{"Id", unit}, {"Nombre", "Producto"}, {"Unidad", unit}});
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.13.8", steps, ui), UpdateDriver::Result::Finished) << ui.lines.join('\n').toStdString();
    for (const QString& line : ui.lines) EXPECT_FALSE(line.contains("Error")) << line.toStdString();
    EXPECT_EQ(catalogueRows(), 30504);
    EXPECT_EQ(productKey(2), "KGM");
    EXPECT_EQ(productKey(14), "A75");
    EXPECT_EQ(productKey(15), "");
    EXPECT_EQ(text("SELECT ClaveSAT FROM Tbl_App_Unidades WHERE Id = 14"), "A75");
    EXPECT_EQ(count("SELECT COUNT(IdContabilidadEstatal) + COUNT(UsoCFDI) FROM Tbl_App_PRE_CFDIs"), 0);
    // Cancelled invoices may repeat an Id once the key is gone.
    for (int n = 0; n < 2; ++n) db().insert("tbl_app_saldosfacturascanceladas", {{"Id", 9}});
    EXPECT_TRUE(ui.logged(" - No se copió correctamente el Reporte SeguimientoCot.fr3"));

    // A key the user gave stays; the catalogues hold the file's rows, not twice.
    db().exec("UPDATE tbl_app_productos SET UnidadSAT = 'XKG' WHERE Unidad = 2");
    RecordingUi again;
    // Starting at 5.13.15, only the last of the five steps applies, and it meets catalogues that
    // are already filled.
    ASSERT_EQ(upgrade("5.13.15", steps, again), UpdateDriver::Result::Finished);
    EXPECT_EQ(catalogueRows(), 30504);
    EXPECT_EQ(text("SELECT ClaveUnidad FROM Tbl_SAT_Unidades WHERE Id = 2"), "KGM");
    // A highest id of 4 shows that the rows kept the file's ids and were not numbered onward from
    // the first copy.
    EXPECT_EQ(count("SELECT MAX(ID) FROM Tbl_SAT_Clasif_ClavesProductosYServicios"), 4);
    EXPECT_EQ(productKey(2), "XKG");
}

TEST_P(StepsUpTo5_14Test, WithoutTheCatalogueFileTheStepFailsAndTheRunLeavesTheSavedQueries) {
    writeSatCatalogueFile(folder().package(kSatCatalogueFile));
    // Fills the catalogues beforehand, so the final count can show that the failed step did not
    // empty them.
    copySatCatalogues(db(), folder().package(kSatCatalogueFile));
    ASSERT_TRUE(QFile::remove(folder().package(kSatCatalogueFile)));
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.13.9", steps, ui), UpdateDriver::Result::Stopped);
    EXPECT_TRUE(ui.logged(" - Error! La Actualización fue detenida en el proceso ActualizarDesde5_13_15"));
    // The steps before the failing one keep their effect: the version has moved from 5.13.9 to
    // 5.13.15 and stops there.
    EXPECT_EQ(folder().version(db()), "5.13.15");
    EXPECT_EQ(catalogueRows(), 30504);
    // Every view must be present even though the run stopped partway.
    EXPECT_EQ(views(), db::viewNames().size());
}

MORVA_ON_BOTH_ENGINES(StepsUpTo5_14Test);

}  // namespace
}  // namespace morva::updater::test
