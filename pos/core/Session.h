#pragma once

#include <QString>
#include <QStringList>

namespace morva::core {

struct DatabaseIni;

// Where the program and its databases are and who is logged in. Its state
// changes only through the login's steps: BaseDeDatos.ini read, a company
// chosen, a user logged in.
class Session {
public:
    explicit Session(const QString& programFolder);

    // BaseDeDatos.ini as last read.
    const QStringList& Memo2() const { return Memo2_; }
    const QString& RutaServer() const { return RutaServer_; }
    const QString& TipoConn() const { return TipoConn_; }
    const QString& RutaServerArchivos() const { return RutaServerArchivos_; }

    // The program folder, or a company's folder under it; ends in '/'.
    const QString& RutaSistema() const { return RutaSistema_; }
    const QString& BaseSistema() const { return BaseSistema_; }
    // sharedFolder() of the logged-in company.
    const QString& RutaServerMultiEmpresa() const { return RutaServerMultiEmpresa_; }
    bool Multiempresa() const { return Multiempresa_; }
    // "Principal" or the chosen company.
    const QString& companyName() const { return companyName_; }

    int ConfUsuario() const { return ConfUsuario_; }
    const QString& NombreUsuario() const { return NombreUsuario_; }
    const QString& CaptionRibbon() const { return CaptionRibbon_; }

    // The folder of the company files: the database folder for the embedded
    // engine, the shared files folder for the server engine.
    QString companyFilesFolder() const;
    // A company's folder of shared files (product pictures and the like),
    // ending in '/'; the main company's when `empresa` is empty.
    QString sharedFolder(const QString& empresa) const;

    // Takes the lines and paths of BaseDeDatos.ini as just read.
    void useDatabaseIni(const DatabaseIni& ini);
    // Program folder, company and paths back on the main company.
    void useMainCompany();
    // The company `empresa`: its folder under the program folder and its
    // shared files folder.
    void useCompany(const QString& empresa);
    void logIn(int level, const QString& name);
    void setCaption(const QString& caption);

private:
    QString programFolder_;
    QStringList Memo2_;
    QString RutaServer_;
    QString TipoConn_;
    QString RutaServerArchivos_;
    QString RutaSistema_;
    QString BaseSistema_;
    QString RutaServerMultiEmpresa_;
    bool Multiempresa_ = false;
    QString companyName_;
    int ConfUsuario_ = 0;
    QString NombreUsuario_;
    QString CaptionRibbon_;
};

}  // namespace morva::core
