#include "pos/core/AppContext.h"

#include <QDir>
#include <QFileInfo>

#include "pos/core/CompanyFiles.h"
#include "pos/core/DatabaseIni.h"
#include "schema/LookupIndexes.h"

namespace morva::core {
namespace {

// Opening a database is only half of reaching it: an unreadable file opens
// and fails at its first statement.
std::unique_ptr<db::Database> openAndProbe(const db::ConnectionSettings& settings) {
    auto database = std::make_unique<db::Database>(settings);
    database->exec(QStringLiteral("select count(*) from Tbl_App_Configuracion"));
    return database;
}

std::unique_ptr<db::Database> openEmbeddedFile(const QString& path) {
    // SQLite would make an empty database for a missing file.
    if (!QFileInfo(path).isFile()) throw ConnectionError(QStringLiteral("No existe %1").arg(path));
    db::ConnectionSettings settings;
    settings.path = path;
    try {
        return openAndProbe(settings);
    } catch (const db::DbError& error) {
        throw ConnectionError(error.message().toStdString());
    }
}

// A company database opened by an older version may lack the keys and
// indexes a new one gets.
std::unique_ptr<db::Database> withKeys(std::unique_ptr<db::Database> database) {
    try {
        db::createLookupIndexes(*database);
    } catch (const db::DbError& error) {
        throw ConnectionError(error.message().toStdString());
    }
    return database;
}

}  // namespace

AppContext::AppContext(const QString& programFolder, MessageService& messages_, const Clock& clock_)
    : messages(messages_), clock(clock_), folder(programFolder), installation(folder.path()),
      CaptionRibbon(QStringLiteral("Morva Lorimet 5")), dialogs(*this) {
    useMainCompany();
}

AppContext::~AppContext() = default;

void AppContext::useMainCompany() {
    RutaSistema = folder.path() + QLatin1Char('/');
    BaseSistema = kMainDatabaseFile;
    RutaServerMultiEmpresa = sharedFolder(QString());
    Multiempresa = false;
    companyName = QStringLiteral("Principal");
}

void AppContext::openMainDatabase() {
    const DatabaseIni ini = readDatabaseIni(folder.databaseIni());
    Memo2 = ini.lines;
    cnn.reset();
    RutaServer = ini.RutaServer;
    TipoConn = ini.TipoConn;
    RutaServerArchivos = ini.RutaServerArchivos;
    if (!ini.serverEngine()) {
        cnn = withKeys(openEmbeddedFile(QDir(RutaServer).filePath(kMainDatabaseFile)));
        return;
    }
    const ServerAddress address = parseServerAddress(RutaServer);
    db::ConnectionSettings settings;
    settings.engine = db::Engine::PostgreSQL;
    settings.host = address.host;
    settings.port = address.port;
    settings.database = address.database;
    try {
        const ServerLogin login = installation.serverLogin();
        settings.user = login.user;
        settings.password = login.password;
        settings.schema = login.schema;
        cnn = withKeys(openAndProbe(settings));
    } catch (const std::exception& error) {
        // The cause is shown and logged: never with the password in it.
        QString cause = QString::fromUtf8(error.what());
        if (!settings.password.isEmpty()) cause.replace(settings.password, QStringLiteral("****"));
        throw ConnectionError(cause);
    }
}

void AppContext::openMachineDatabase() {
    cnn2.reset();
    cnn2 = openEmbeddedFile(folder.machineDatabase());
}

QString AppContext::companyFilesFolder() const { return RutaServerArchivos; }

QString AppContext::sharedFolder(const QString& empresa) const {
    QString path = QDir::cleanPath(QDir(RutaServerArchivos).filePath(empresa));
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

std::unique_ptr<db::Database> AppContext::openCompanyDatabase(const QString& baseDeDatos) {
    if (!isPlainFileName(baseDeDatos))
        throw ConnectionError(QStringLiteral("Nombre de archivo de empresa inválido: %1").arg(baseDeDatos));
    return withKeys(openEmbeddedFile(QDir(companyFilesFolder()).filePath(baseDeDatos)));
}

}  // namespace morva::core
