#include "pos/core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "common/PrivateFiles.h"
#include "reporting/ShippedTemplates.h"
#include "schema/CompanyFiles.h"
#include "schema/Database.h"
#include "schema/Installation.h"
#include "schema/SchemaBuilder.h"

namespace morva::core {
namespace {

void createDatabase(const QString& path, void (*build)(db::Database&)) {
    const QString partial = path + QStringLiteral(".nueva");
    QFile::remove(partial);
    // Made private before SQLite opens it: its journal files take its mode.
    privatefiles::createFile(partial.toStdString());
    {
        db::ConnectionSettings settings;
        settings.path = partial;
        db::Database db(settings);
        build(db);
    }
    // Only a complete database takes the real name.
    if (!QFile::rename(partial, path)) throw std::runtime_error("no se puede crear " + path.toStdString());
}

}  // namespace

ProgramFolder::ProgramFolder(const QString& path) : path_(QDir::cleanPath(path)) {}

QString ProgramFolder::file(const QString& name) const { return QDir(path_).filePath(name); }

bool ProgramFolder::isFirstStart() const {
    const QDir dir(path_);
    return !dir.exists() || dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

void ProgramFolder::createFirstStart() const {
    privatefiles::createFolder(path_.toStdString());
    QDir dir(path_);
    for (const char* sub : {"Reportes", "XML", "CBBs", "Imagenes"})
        if (!dir.mkpath(QString::fromLatin1(sub))) throw std::runtime_error("no se puede crear " + path_.toStdString());
    report::copyShippedTemplates(dir.filePath(QStringLiteral("Reportes")));
    Installation(path_).writeDefaults();
    const QString main = file(kMainDatabaseFile);
    if (!QFileInfo::exists(main)) createDatabase(main, &db::createCompanyDatabase);
    if (!QFileInfo::exists(machineDatabase())) createDatabase(machineDatabase(), &db::createMachineDatabase);
    QSaveFile ini(databaseIni());
    if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("no se puede escribir BaseDeDatos.ini");
    ini.write((path_ + QStringLiteral("/\nSQLite\n")).toUtf8());
    if (!ini.commit()) throw std::runtime_error("no se puede escribir BaseDeDatos.ini");
}

}  // namespace morva::core
