#include "schema/DatabaseOpening.h"

#include <QDir>
#include <QFileInfo>

#include "schema/CompanyFiles.h"
#include "schema/DatabaseIni.h"
#include "schema/Installation.h"

namespace morva::core {
namespace {

// Opening a database is only half of reaching it: an unreadable file opens
// and fails at its first statement.
std::unique_ptr<db::Database> openAndProbe(const db::ConnectionSettings& settings) {
    auto database = std::make_unique<db::Database>(settings);
    database->exec(QStringLiteral("select count(*) from Tbl_App_Configuracion"));
    return database;
}

}  // namespace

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

std::unique_ptr<db::Database> openMainCompanyDatabase(const DatabaseIni& ini, Installation& installation) {
    if (!ini.serverEngine()) return openEmbeddedFile(QDir(ini.RutaServer).filePath(kMainDatabaseFile));
    const ServerAddress address = parseServerAddress(ini.RutaServer);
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
        return openAndProbe(settings);
    } catch (const std::exception& error) {
        // The cause is shown and logged: never with the password in it.
        QString cause = QString::fromUtf8(error.what());
        if (!settings.password.isEmpty()) cause.replace(settings.password, QStringLiteral("****"));
        throw ConnectionError(cause);
    }
}

std::unique_ptr<db::Database> openCompanyFile(const QString& folder, const QString& baseDeDatos) {
    if (!isPlainFileName(baseDeDatos))
        throw ConnectionError(QStringLiteral("Nombre de archivo de empresa inválido: %1").arg(baseDeDatos));
    return openEmbeddedFile(QDir(folder).filePath(baseDeDatos));
}

}  // namespace morva::core
