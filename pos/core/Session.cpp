/*
 * Holds the paths, company and user of the running program as plain state that the login's steps
 * overwrite. The paths are worked out when a company is chosen, not when they are read, so the
 * order of calls matters.
 */
#include "pos/core/Session.h"

#include <QDir>

#include "schema/CompanyFiles.h"
#include "schema/DatabaseIni.h"

namespace morva::core {

Session::Session(const QString& programFolder)
    : programFolder_(programFolder), CaptionRibbon_(QStringLiteral("Morva Lorimet 5")) {
    useMainCompany();
}

QString Session::companyFilesFolder() const { return RutaServerArchivos_; }

QString Session::sharedFolder(const QString& empresa) const {
    // cleanPath() drops a trailing slash except on the root, so exactly one is added: "/srv/datos"
    // with "Norte" gives "/srv/datos/Norte/".
    QString path = QDir::cleanPath(QDir(RutaServerArchivos_).filePath(empresa));
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// Does not refresh RutaServerMultiEmpresa_; that waits for the next useMainCompany() or
// useCompany().
void Session::useDatabaseIni(const DatabaseIni& ini) {
    Memo2_ = ini.lines;
    RutaServer_ = ini.RutaServer;
    TipoConn_ = ini.TipoConn;
    RutaServerArchivos_ = ini.RutaServerArchivos;
}

void Session::useMainCompany() {
    RutaSistema_ = programFolder_ + QLatin1Char('/');
    BaseSistema_ = kMainDatabaseFile;
    RutaServerMultiEmpresa_ = sharedFolder(QString());
    Multiempresa_ = false;
    companyName_ = QStringLiteral("Principal");
}

// BaseSistema_ stays untouched: a company's database has the same file name in another folder.
void Session::useCompany(const QString& empresa) {
    RutaSistema_ = programFolder_ + QLatin1Char('/') + empresa + QLatin1Char('/');
    RutaServerMultiEmpresa_ = sharedFolder(empresa);
    Multiempresa_ = true;
    companyName_ = empresa;
}

void Session::logIn(int level, const QString& name) {
    ConfUsuario_ = level;
    NombreUsuario_ = name;
}

void Session::setCaption(const QString& caption) { CaptionRibbon_ = caption; }

}  // namespace morva::core
