#include "pos/core/AppContext.h"

#include <QDir>

#include "schema/CompanyFiles.h"
#include "schema/DatabaseIni.h"
#include "schema/DatabaseOpening.h"

namespace morva::core {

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
    cnn = openMainCompanyDatabase(ini, installation);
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
    return openCompanyFile(companyFilesFolder(), baseDeDatos);
}

}  // namespace morva::core
