#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "TestPaths.h"
#include "common/IniFile.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/Program.h"
#include "schema/Clock.h"
#include "tests/support/TestDatabase.h"
#include "updater/StepFrame.h"
#include "updater/VersionChain.h"
#include "updater/tests/WrittenPackage.h"

namespace morva::test {
namespace {

// An installation the way the program's own start makes it, upgraded from
// version 2 by the update package that scripts/package.sh writes: on the
// embedded engine as its first start made it; on the server as an owner
// moved a folder of an earlier build there, without RestoreReports, and
// started the program again.
class UpgradeAfterProgramStartTest : public updater::test::WrittenPackageTest {
protected:
    // The program's start on the folder; false when it failed.
    bool startProgram(const std::function<void(core::AppContext&)>& then = {}) {
        core::RecordedMessages messages;
        core::FixedClock clock(QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
        core::Program program(home(), messages, clock);
        const bool started = program.start();
        EXPECT_TRUE(started) << messages.texts.join('\n').toStdString();
        if (started && then) then(program.context());
        return started;
    }

    // The owner moves the main company of a folder an earlier build made to
    // the server: its own database there, so the updater sees no other
    // program connected to it. That build made no RestoreReports.
    void moveToServerAsAnEarlierBuild() {
        server_ = std::make_unique<TestDatabase>(db::Engine::PostgreSQL, TestDatabase::Isolation::OwnDatabase,
                                                 TestDatabase::Contents::Company);
        const db::ConnectionSettings& s = server_->settings();
        QFile ini(QDir(home()).filePath("BaseDeDatos.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(
            QStringLiteral("%1:%2/%3\nPostgreSQL\n%4/\n").arg(s.host).arg(s.port).arg(s.database, home()).toUtf8());
        ini.close();
        IniFile login(QDir(home()).filePath("Instalacion.ini").toStdString(), IniFile::Encoding::Utf8);
        login.writeString("Servidor", "Usuario", s.user.toStdString());
        login.writeString("Servidor", "Password", s.password.toStdString());
        login.writeString("Servidor", "Esquema", s.schema.toStdString());
        ASSERT_TRUE(QDir(QDir(home()).filePath("RestoreReports")).removeRecursively());
    }

    QString home() const { return dir_.filePath("Morva_Lorimet_5"); }

    QTemporaryDir dir_;
    std::unique_ptr<TestDatabase> server_;
};

TEST_P(UpgradeAfterProgramStartTest, EveryTemplateTheUpgradeInstallsKeepsItsRestoreCopy) {
    ASSERT_TRUE(startProgram());  // the first start makes the folder
    if (GetParam() == db::Engine::PostgreSQL) moveToServerAsAnEarlierBuild();
    ASSERT_TRUE(startProgram([](core::AppContext& ctx) { updater::writeInstalledVersion(ctx.cnn(), "2"); }));
    QString output;
    ASSERT_EQ(update(home(), output), 0) << output.toStdString();
    EXPECT_FALSE(output.contains("No se copió")) << output.toStdString();
    const QStringList installed = {"AjustesPorFecha.xml",
                                   "CFDI33.xml",
                                   "ComprobanteEntrega.xml",
                                   "DatosExtras.xml",
                                   "DesgloseIVA.xml",
                                   "DesgloseIVAPorProducto.xml",
                                   "DetallesNotas.xml",
                                   "Diario.xml",
                                   "Dummy.xml",
                                   "EgrIngIVA.xml",
                                   "EstadoDeCuentaSinDetalle.xml",
                                   "GananciasXVendedor.xml",
                                   "HistorialClientes.xml",
                                   "OrdenDeTrabajo.xml",
                                   "SeguimientoCot.xml",
                                   "SeguimientoCredito.xml",
                                   "SeguimientoNota.xml",
                                   "TopVentas.xml",
                                   "ValeCambio.xml",
                                   "VentasCobranza.xml",
                                   "VentasXVendedorOrden2.xml"};
    const QDir restore(QDir(home()).filePath("RestoreReports"));
    EXPECT_EQ(restore.entryList(QDir::Files, QDir::Name), installed);
    for (const QString& name : installed)
        EXPECT_EQ(updater::fileDigest(restore.filePath(name)), updater::fileDigest(packageFile(name)))
            << name.toStdString();
}

MORVA_ON_BOTH_ENGINES(UpgradeAfterProgramStartTest);

}  // namespace
}  // namespace morva::test
