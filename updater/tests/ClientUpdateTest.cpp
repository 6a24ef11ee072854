/*
 * Runs whole updates as a client machine, one that opens no company database, in a temporary
 * program folder, and checks what they leave behind. The fixture fills the package folder and
 * installs an old program. Each test then sets the version in the per-machine database, which
 * decides where the update starts, runs the driver with mainMachine false, and reads back the
 * result, log, version and files. The recording UI and the fixed clock make log texts and file
 * stamps predictable.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "updater/tests/InstallFolder.h"

namespace morva::updater::test {
namespace {

using Result = UpdateDriver::Result;

class ClientUpdateTest : public ::testing::Test {
protected:
    ClientUpdateTest() {
        for (const char* name :
             {"ValeCambio", "SeguimientoCredito", "SeguimientoNota", "Diario", "VentasXVendedorOrden2",
              "ComprobanteEntrega", "OrdenDeTrabajo", "AjustesPorFecha", "HistorialClientes", "DetallesNotas",
              "EstadoDeCuentaSinDetalle", "CFDI33", "DatosExtras"})
            folder.writePackage(QString::fromLatin1(name) + ".xml", QByteArray("<plantilla/>"));
        folder.writePackage("Morva_Lorimet_5", "nuevo");
        folder.writePackage("libFiscora.so", "biblioteca nueva");
        // The installed program says "viejo" and the packaged one "nuevo", so the content alone
        // tells which of them is in place after a run.
        writeProgram("viejo");
        // No company may be opened on a client.
        QFile::remove(folder.file("BaseDeDatos.ini"));
        // The folder object still has this database open, and on Linux an open file can be
        // unlinked. folder.main() therefore works on a file with no name, and tells nothing about
        // what a client run finds on disk.
        QFile::remove(folder.file("Morva_Lorimet.db"));
    }
    // ASSERT_TRUE can stand only in a function returning void, so not in the constructor itself. A
    // failure here is recorded and leaves this function, but the constructor goes on.
    void writeProgram(const QByteArray& content) {
        QFile file(folder.file("Morva_Lorimet_5"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // The connection is a temporary that closes at the end of the statement, so the test holds no
    // handle on the per-machine database while the update runs.
    void setMachineVersion(const QString& version) {
        folder.setVersion(*folder.openFile("ConfiguracionEquipo.db"), version);
    }
    QString machineVersion() { return folder.version(*folder.openFile("ConfiguracionEquipo.db")); }
    QStringList kept() const {
        return QDir(folder.path()).entryList({"Morva_Lorimet_5_old_Respaldo*"}, QDir::Files, QDir::Name);
    }

    InstallFolder folder{db::Engine::SQLite};
    RecordingUi ui;
    core::FixedClock clock{december15()};
};

TEST_F(ClientUpdateTest, FromFiveTwoRunsTheBlocksFromFourAndRecordsTheVersion) {
    setMachineVersion("5.2");
    EXPECT_EQ(folder.run(ui, clock, {}, false), Result::Finished);
    EXPECT_EQ(machineVersion(), "5.14.1");
    // Blocks 4 to 15 announce; 16 to 19 only copy.
    EXPECT_EQ(ui.countLogged(" - Agregando archivos nuevos"), 12);
    // The heading of a block before the starting one must be missing, which shows that the chain
    // was entered in the middle.
    EXPECT_FALSE(ui.logged(" - Iniciando actualización a 5.1"));
    // countLogged compares the whole text after the stamp, so the line naming DatosExtras.fr3 is
    // not among these 13 and is checked separately.
    EXPECT_EQ(ui.countLogged(" - Reporte copiado correctamente"), 13);
    EXPECT_TRUE(ui.logged(" - Reporte DatosExtras.fr3 copiado correctamente"));
    // Log and status texts say .fr3 and .dll while the files copied are .xml and .so, so the texts
    // must not be derived from the package's file names.
    EXPECT_TRUE(ui.logged(" - Fiscora.dll copiado correctamente"));
    EXPECT_TRUE(ui.statuses.contains("Fiscora.dll copiado correctamente..."));
    for (const char* name :
         {"Reportes/CFDI33.xml", "RestoreReports/CFDI33.xml", "Reportes/ValeCambio.xml", "libFiscora.so"})
        EXPECT_TRUE(QFileInfo::exists(folder.file(name))) << name;
    // Swapped in block 4, then again in block 20 within the same second:
    // the second swap leaves the new program where it is.
    EXPECT_EQ(kept().size(), 1);
    QFile program(folder.file("Morva_Lorimet_5"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), "nuevo");
    EXPECT_EQ(folder.logFiles().size(), 1);
}

TEST_F(ClientUpdateTest, AnUnknownVersionStopsWithoutTouchingAFile) {
    setMachineVersion("");
    EXPECT_EQ(folder.run(ui, clock, {}, false), Result::Stopped);
    EXPECT_EQ(ui.messages, QStringList{"La actualización a sido detenida, no se reconoce la versión del producto!"});
    // The folder starts with an empty Reportes, so one template copied before the stop would show
    // here.
    EXPECT_TRUE(QDir(folder.file("Reportes")).isEmpty());
    EXPECT_TRUE(kept().isEmpty());
    EXPECT_EQ(machineVersion(), "");
    EXPECT_EQ(folder.logFiles().size(), 1);
}

TEST_F(ClientUpdateTest, AFailingProgramCopyKeepsTheOldProgram) {
    setMachineVersion("5.14.1");
    // Readable as a file, failing at its first read.
    QFile::remove(folder.package("Morva_Lorimet_5"));
    // link() does not replace an existing file, so the package made by the fixture had to go
    // first. Reading starts at address 0, which is not mapped: the file opens well and the first
    // read gives an error, not an end of file. That takes the copy past its opening checks.
    ASSERT_TRUE(QFile::link("/proc/self/mem", folder.package("Morva_Lorimet_5")));
    EXPECT_EQ(folder.run(ui, clock, {}, false), Result::Stopped);
    QFile program(folder.file("Morva_Lorimet_5"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), "viejo");
    // A failed swap must leave no kept copy either: the old program is back under its own name,
    // not only beside it.
    EXPECT_TRUE(kept().isEmpty());
    EXPECT_EQ(machineVersion(), "5.14.1");
    EXPECT_EQ(ui.end, UpdateUi::EndPage::Failure);
}

TEST_F(ClientUpdateTest, ATemplateKeptAsTheUserChangedIt) {
    setMachineVersion("5.13.15");
    QFile own(folder.file("Reportes/CFDI33.xml"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("<propia/>");
    // Writes are buffered, so without this close the update could find the user's template still
    // empty.
    own.close();
    EXPECT_EQ(folder.run(ui, clock, {}, false), Result::Finished);
    // The stamp is day, month, year and time run together: 15 December 2017, 14:03:09 gives
    // 15122017140309.
    QFile kept(folder.file("Reportes/CFDI33_Respaldo_15122017140309.xml"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "<propia/>");
    // RestoreReports receives the shipped template, not the user's, so the two contents must not
    // be mixed up.
    QFile restored(folder.file("RestoreReports/CFDI33.xml"));
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(restored.readAll(), "<plantilla/>");
}

TEST_F(ClientUpdateTest, WithoutRestoreReportsTheCopyFailsAndTheUpdateGoesOn) {
    setMachineVersion("5.13.15");
    // Only this folder goes; Reportes stays. The update must log the failed copy, not make the
    // folder again, and still record the new version.
    ASSERT_TRUE(QDir(folder.file("RestoreReports")).removeRecursively());
    EXPECT_EQ(folder.run(ui, clock, {}, false), Result::Finished);
    EXPECT_TRUE(ui.logged(" - No se copió correctamente el Reporte"));
    EXPECT_FALSE(QFileInfo::exists(folder.file("RestoreReports")));
    EXPECT_EQ(machineVersion(), "5.14.1");
}

}  // namespace
}  // namespace morva::updater::test
