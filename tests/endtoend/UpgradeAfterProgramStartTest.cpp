#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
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
#include "updater/VersionChain.h"

namespace morva::test {
namespace {

QByteArray digest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// An installation the way the program's own start makes it, upgraded from
// version 2 by the update package that scripts/package.sh writes: on the
// embedded engine as its first start made it; on the server as an owner
// moved a folder of an earlier build there, without RestoreReports, and
// started the program again.
class UpgradeAfterProgramStartTest : public ::testing::TestWithParam<db::Engine> {
protected:
    static void SetUpTestSuite() {
        package_ = new QTemporaryDir;
        QProcess script;
        script.start("bash", {MORVA_SOURCE_DIR "/scripts/package.sh", MORVA_BUILD_DIR, package_->path()});
        ASSERT_TRUE(script.waitForFinished(120000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() {
        delete package_;
        package_ = nullptr;
    }
    void SetUp() override {
        if (GetParam() == db::Engine::PostgreSQL && !TestDatabase::serverSettings())
            GTEST_SKIP() << "MORVA_TEST_PG no está definido";
    }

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

    // The package's updater, run from its folder without a window.
    int update(QString& output) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("MORVA_LORIMET_HOME", home());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(package_->path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(package_->filePath("Morva_Lorimet_5_Actualizador"), {"--principal"});
        EXPECT_TRUE(process.waitForFinished(300000));
        output = QString::fromUtf8(process.readAll());
        return process.exitCode();
    }

    static QTemporaryDir* package_;
    QTemporaryDir dir_;
    std::unique_ptr<TestDatabase> server_;
};

QTemporaryDir* UpgradeAfterProgramStartTest::package_ = nullptr;

TEST_P(UpgradeAfterProgramStartTest, EveryTemplateTheUpgradeInstallsKeepsItsRestoreCopy) {
    ASSERT_TRUE(startProgram());  // the first start makes the folder
    if (GetParam() == db::Engine::PostgreSQL) moveToServerAsAnEarlierBuild();
    ASSERT_TRUE(startProgram([](core::AppContext& ctx) { updater::writeInstalledVersion(ctx.cnn(), "2"); }));
    QString output;
    ASSERT_EQ(update(output), 0) << output.toStdString();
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
        EXPECT_EQ(digest(restore.filePath(name)), digest(package_->filePath("Archivos/" + name))) << name.toStdString();
}

MORVA_ON_BOTH_ENGINES(UpgradeAfterProgramStartTest);

}  // namespace
}  // namespace morva::test
