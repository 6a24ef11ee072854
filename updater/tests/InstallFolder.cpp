/*
 * Builds a working program folder in a temporary directory, with databases made by the real schema
 * code, and runs an update in it. The constructor makes the folders, the per-machine database and
 * the main company on the chosen engine, then writes the settings by which the program finds that
 * company. Tests may add companies or package files before run, and afterwards read versions, logs
 * and backups through the same object.
 */
#include "updater/tests/InstallFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "common/IniFile.h"
#include "schema/Installation.h"
#include "schema/SchemaBuilder.h"
#include "updater/VersionChain.h"

namespace morva::updater::test {

bool RecordingUi::logged(const QString& text) const { return countLogged(text) > 0; }

qsizetype RecordingUi::countLogged(const QString& text) const {
    qsizetype count = 0;
    // The first 19 characters of a line are its stamp and are left out. The rest must be equal, so
    // a longer line that merely contains the text is not counted.
    for (const QString& line : lines)
        if (line.mid(19) == text) ++count;
    return count;
}

bool ownerOnly(const QString& path) {
    namespace fs = std::filesystem;
    // The mask keeps the nine read, write and execute bits. They must be exactly 0600: a file its
    // owner can only read does not pass either.
    return (fs::status(path.toStdString()).permissions() & fs::perms::all) ==
           (fs::perms::owner_read | fs::perms::owner_write);
}

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("no se puede escribir");
    file.write(content);
}

// Returns the connection still open after building. A caller that ignores the result closes it at
// once, as the constructor does with the per-machine database.
std::unique_ptr<db::Database> createFile(const QString& path, void (*build)(db::Database&)) {
    db::ConnectionSettings settings;
    settings.path = path;
    auto db = std::make_unique<db::Database>(settings);
    build(*db);
    return db;
}

}  // namespace

InstallFolder::InstallFolder(db::Engine engine) {
    QDir(path()).mkpath(QStringLiteral("Archivos"));
    QDir(path()).mkpath(QStringLiteral("Reportes"));
    QDir(path()).mkpath(QStringLiteral("RestoreReports"));
    createFile(file(QStringLiteral("ConfiguracionEquipo.db")), &db::createMachineDatabase);
    if (engine == db::Engine::SQLite) {
        main_ = createFile(file(QStringLiteral("Morva_Lorimet.db")), &db::createCompanyDatabase);
        writeFile(file(QStringLiteral("BaseDeDatos.ini")), (path() + QStringLiteral("\nSQLite\n")).toUtf8());
        return;
    }
    // Its own database: the update looks for the program's connections to it.
    server_ = std::make_unique<morva::test::TestDatabase>(engine, morva::test::TestDatabase::Isolation::OwnDatabase);
    db::createCompanyDatabase(server_->db());
    // A second connection to the same database, apart from the one server_ holds. main_ is
    // declared after server_, so it is destroyed first and closed before its database's owner
    // goes.
    main_ = std::make_unique<db::Database>(server_->settings());
    const db::ConnectionSettings& s = server_->settings();
    // The first line says where the database is, in the form host:port/name, and the second names
    // the engine. The program folder, first in the SQLite form, comes third here.
    writeFile(file(QStringLiteral("BaseDeDatos.ini")),
              QStringLiteral("%1:%2/%3\nPostgreSQL\n%4\n").arg(s.host).arg(s.port).arg(s.database, path()).toUtf8());
    // User, password and schema do not fit in BaseDeDatos.ini's lines and go to the installation's
    // settings file.
    IniFile ini(core::Installation(path()).settingsFile().toStdString(), IniFile::Encoding::Utf8);
    ini.writeString("Servidor", "Usuario", s.user.toStdString());
    ini.writeString("Servidor", "Password", s.password.toStdString());
    ini.writeString("Servidor", "Esquema", s.schema.toStdString());
}

QString InstallFolder::file(const QString& name) const { return QDir(path()).filePath(name); }
QString InstallFolder::package(const QString& name) const { return file(QStringLiteral("Archivos/") + name); }
void InstallFolder::writePackage(const QString& name, const QByteArray& content) const {
    writeFile(package(name), content);
}

std::unique_ptr<db::Database> InstallFolder::addCompany(const QString& empresa, const QString& baseDeDatos,
                                                        const QString& version) {
    // The listing goes into the main company on either engine, while the new company is always a
    // file in this folder. The caller gets its open connection and decides whether to hold it
    // during the update.
    main().insert(QStringLiteral("Tbl_app_empresas"), {{"Empresa", empresa}, {"BaseDeDatos", baseDeDatos}});
    auto db = createFile(file(baseDeDatos), &db::createCompanyDatabase);
    setVersion(*db, version);
    return db;
}

std::unique_ptr<db::Database> InstallFolder::openFile(const QString& name) const {
    db::ConnectionSettings settings;
    settings.path = file(name);
    return std::make_unique<db::Database>(settings);
}

// Both use the updater's own functions, so a test sees the version just as the version chain does.
void InstallFolder::setVersion(db::Database& db, const QString& version) { writeInstalledVersion(db, version); }
QString InstallFolder::version(db::Database& db) { return installedVersion(db); }

QStringList InstallFolder::logFiles() const {
    return QDir(path()).entryList({QStringLiteral("ACTLOG_MorvaLorimet_*.txt")}, QDir::Files, QDir::Name);
}

QString InstallFolder::mainBackup(const QString& stamp) const {
    // server_ is set only when the main company is on a server, so it also tells which ending the
    // backup has.
    return file(QStringLiteral("Morva_Lorimet_Respaldo") + stamp +
                (server_ ? QStringLiteral(".dump") : QStringLiteral(".db")));
}

UpdateDriver::Result InstallFolder::run(UpdateUi& ui, const core::Clock& clock, QList<UpgradeStep> steps,
                                        bool mainMachine) {
    // Each run has a driver of its own, so a second run in the same folder knows only what the
    // first left on disk and in the databases.
    UpdateDriver driver(ui, clock, {path(), file(QStringLiteral("Archivos")), std::move(steps), {}});
    return driver.run(mainMachine);
}

}  // namespace morva::updater::test
