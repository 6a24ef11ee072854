#include "pos/core/AppContext.h"

#include <QDir>

#include "schema/CompanyFiles.h"
#include "schema/DatabaseIni.h"
#include "schema/DatabaseOpening.h"
#include "schema/LookupIndexes.h"

namespace morva::core {
namespace {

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
    : messages(messages_),
      clock(clock_),
      folder(programFolder),
      installation(folder.path()),
      CaptionRibbon(QStringLiteral("Morva Lorimet 5")),
      dialogs(*this) {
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
    cnn = withKeys(openMainCompanyDatabase(ini, installation));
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
    return withKeys(openCompanyFile(companyFilesFolder(), baseDeDatos));
}

}  // namespace morva::core
