#include "pos/core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    {
        db::ConnectionSettings settings;
        settings.path = partial;
        db::Database db(settings);
        build(db);
    }
    // Only a complete database takes the real name.
    if (!QFile::rename(partial, path)) throw std::runtime_error("no se puede crear " + path.toStdString());
}

void createFolder(const QString& path) {
    try {
        privatefiles::createFolder(path.toStdString());
    } catch (const std::filesystem::filesystem_error& error) {
        throw FolderNotCreated(path, error);
    }
}

}  // namespace

ProgramFolder::ProgramFolder(const QString& path) : path_(QDir::cleanPath(path)) {}

QString ProgramFolder::file(const QString& name) const { return QDir(path_).filePath(name); }

bool ProgramFolder::isFirstStart() const {
    const QDir dir(path_);
    return !dir.exists() || dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

void ProgramFolder::createFirstStart() const {
    createFolder(path_);
    for (const QString& sub : {QStringLiteral("Reportes"), QStringLiteral("XML"), QStringLiteral("CBBs"),
                               QStringLiteral("Imagenes"), kRestoreReportsFolder})
        createFolder(file(sub));
    report::copyShippedTemplates(file(QStringLiteral("Reportes")));
    Installation(path_).writeDefaults();
    const QString main = file(kMainDatabaseFile);
    if (!QFileInfo::exists(main)) createDatabase(main, &db::createCompanyDatabase);
    if (!QFileInfo::exists(machineDatabase())) createDatabase(machineDatabase(), &db::createMachineDatabase);
    privatefiles::writeFile(databaseIni().toStdString(), (path_ + QStringLiteral("/\nSQLite\n")).toStdString());
}

void ProgramFolder::createRestoreFolder() const {
    if (!QFileInfo(file(kRestoreReportsFolder)).isDir()) createFolder(file(kRestoreReportsFolder));
}

}  // namespace morva::core
