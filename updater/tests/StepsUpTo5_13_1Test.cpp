/*
 * Covers the steps from 5.11.2 to 5.13: the modules and columns they add, the library they install
 * and the report templates they replace. The first test runs all four on the main company through
 * upgrade(). The second runs only the 5.13 step on a branch company, twice, and follows its
 * template files on disk. The package files must be written before the run, since the steps copy
 * from there.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "updater/steps/StepBodies.h"
#include "updater/tests/CompanyLayout.h"
#include "updater/tests/StepTest.h"

namespace morva::updater::test {
namespace {

class StepsUpTo5_13_1Test : public StepTest {
protected:
    // A file that cannot be opened reads as "(falta)", so a missing file shows up in a failed
    // comparison and is not mistaken for an empty one.
    QByteArray read(const QString& name) {
        QFile file(folder().file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(falta)");
    }
    // The folder must already exist, as opening a file for writing does not create it. Old content
    // is cut off first.
    void write(const QString& name, const QByteArray& content) {
        QFile file(folder().file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
};

TEST_P(StepsUpTo5_13_1Test, ModulesColumnsAndTheLibraryFromFiveElevenTwo) {
    takeBackToLayout(db(), "5.11.2");
    folder().writePackage("libFiscora.so", "biblioteca nueva");
    const QList<UpgradeStep> steps{chainStep("5.11.2", &actualizarDesde5_11_2),
                                   chainStep("5.11.3", &actualizarDesde5_11_3), chainStep("5.12", &actualizarDesde5_12),
                                   chainStep("5.13", &actualizarDesde5_13)};
    RecordingUi ui;
    ASSERT_EQ(upgrade("5.11.2", steps, ui), UpdateDriver::Result::Finished) << ui.lines.join('\n').toStdString();
    for (const QString& line : ui.lines) EXPECT_FALSE(line.contains("Error")) << line.toStdString();
    // Named by 5.12, then again by 5.13; one grant.
    EXPECT_EQ(text("SELECT Nombre FROM Tbl_App_Modulos WHERE Id = 355"), "Cambio de fecha de pago");
    EXPECT_EQ(count("SELECT Padre FROM Tbl_App_Modulos WHERE Id = 355"), 14);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_App_Permisos WHERE Usuario = 1 AND Modulo BETWEEN 351 AND 355"), 5);
    // Joins the two tables only to check both columns in one query. Nulls are not counted, so 0
    // means no pair of rows has a value in either.
    EXPECT_EQ(
        count("SELECT COUNT(CodigoSegmentoNegocio) + COUNT(Almacen) FROM tbl_app_clientes, tbl_app_saldosapartados"),
        0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_productos WHERE BasculaCompras <> Dolares"), 0);
    // The messages speak of Fiscora.dll, while the file put in place is libFiscora.so.
    EXPECT_TRUE(ui.statuses.contains("Archivo Fiscora.dll copiado correctamente..."));
    EXPECT_TRUE(ui.logged(" - Fiscora.dll copiado correctamente"));
    EXPECT_EQ(read("libFiscora.so"), "biblioteca nueva");
}

TEST_P(StepsUpTo5_13_1Test, TheNewTemplatesOfFiveThirteenKeepTheCompanysOwn) {
    // Only Norte stands at 5.13, where the single step starts; the main company and Sur are
    // already at 5.14.2.
    folder().setVersion(db(), "5.14.2");
    auto sur = folder().addCompany("Sur", "Morva_Lorimet_Sur.db", "5.14.2");
    auto norte = folder().addCompany("Norte", "Morva_Lorimet_Norte.db", "5.13");
    for (const char* name : {"Diario.xml", "EstadoDeCuentaSinDetalle.xml", "DetallesNotas.xml"})
        folder().writePackage(name, "<nueva/>");
    ASSERT_TRUE(QDir(folder().path()).mkpath("Norte/Reportes"));
    // Of the three templates only this one exists beforehand, so it is the one that needs a kept
    // copy.
    write("Norte/Reportes/Diario.xml", "<propia/>");
    RecordingUi ui;
    // Calls run() directly because upgrade() would set the main company's version.
    ASSERT_EQ(folder().run(ui, core::FixedClock(december15()), {chainStep("5.13", &actualizarDesde5_13)}),
              UpdateDriver::Result::Finished)
        << ui.lines.join('\n').toStdString();
    EXPECT_EQ(read("Norte/Reportes/Diario_Respaldo_13_1.xml"), "<propia/>");
    EXPECT_EQ(read("Norte/Reportes/Diario.xml"), "<nueva/>");
    EXPECT_EQ(read("RestoreReports/Diario.xml"), "<nueva/>");
    EXPECT_EQ(read("Norte/Reportes/DetallesNotas.xml"), "<nueva/>");
    // With no earlier file there is nothing to keep, so no copy is made.
    EXPECT_FALSE(QFileInfo::exists(folder().file("Norte/Reportes/DetallesNotas_Respaldo_13_1.xml")));
    EXPECT_TRUE(ui.logged(" - Reporte EstadoDeCuentaSinDetalle.fr3 copiado correctamente"));

    // A later run keeps the first kept copy and stamps the company's newer one.
    write("Norte/Reportes/Diario.xml", "<otra/>");
    // The first run moved Norte on; without this the step would not apply to it again.
    folder().setVersion(*norte, "5.13");
    RecordingUi again;
    ASSERT_EQ(
        folder().run(again, core::FixedClock(december15().addSecs(60)), {chainStep("5.13", &actualizarDesde5_13)}),
        UpdateDriver::Result::Finished);
    EXPECT_EQ(read("Norte/Reportes/Diario_Respaldo_13_1.xml"), "<propia/>");
    // The fixed name is taken by the first copy, so this one is named with the run's clock as day,
    // month, year, hour, minute and second. That is why the run has a fixed clock.
    EXPECT_EQ(read("Norte/Reportes/Diario_Respaldo_15122017140409.xml"), "<otra/>");
    EXPECT_TRUE(again.logged(" - Reporte Diario.fr3 copiado correctamente"));
}

MORVA_ON_BOTH_ENGINES(StepsUpTo5_13_1Test);

}  // namespace
}  // namespace morva::updater::test
